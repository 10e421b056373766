/**
 * The draft of new named Mythic gear: a blank item for a wear slot or a copy of saved named gear, and the
 * check that it can become a Mythic source. Pure rules; the creator panel draws them.
 */
import { rewardKeywords } from './rewardNames';
import { itemClasses } from '../gear/extraFlags';
import { defaultMythicProfile, validateMythicProfile, type MythicProfile } from '../../loot/mythicProfile';
import type { ObjectApply, ObjectRecord } from '../../model/prototypeRecord';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';

export const rewardWearSlots = [
  'LIGHT',
  'FINGER',
  'NECK',
  'BODY',
  'HEAD',
  'LEGS',
  'FEET',
  'HANDS',
  'ARMS',
  'SHIELD',
  'ABOUT',
  'WAIST',
  'WRIST',
  'WIELD',
  'HOLD',
  'FACE',
  'EAR',
  'SHEATH',
] as const;

/** The class restrictions a copied reward keeps: every class's "no" flag. */
export const rewardClassFlags: readonly string[] = itemClasses.map((each) => each.flag);

/** The look flags a copied reward keeps besides its class restrictions. */
const keptLookFlags = ['MAG', 'MAGIC', 'GLOW', 'HUM'];
const rewardTypes = ['LIGHT', 'WEAPON', 'ARMOR', 'WORN', 'INSTRUMENT'];
/** Movement stats no longer roll on equipment. */
const retiredApplies = ['MOVE', 'MOVE_REGEN'];
const retiredStatIndexes = [14, 29];
const NAME_MAX = 120;
const KEYWORDS_MAX = 200;
const APPLY_SLOTS = 4;

export const REWARD_TEXTS_NEEDED = 'Enter a name, keywords and room description.';
export const REWARD_TEXT_CHARACTERS = 'Item text cannot contain a tilde or null character.';
export const REWARD_TEXT_LENGTHS = 'Keep the name under 121 characters and keywords under 201.';
export const REWARD_MIN_LEVEL = 'Choose a minimum level from 0 to 39.';
export const REWARD_TYPE = 'Named Mythic gear needs a light, weapon, armor, worn item or instrument type.';
export const REWARD_BASE_STAT = 'A named Mythic source needs a positive base stat.';
export const REWARD_RETIRED_STATS = 'Movement and movement regeneration are retired equipment stats.';
export const REWARD_CORE_ROLLS = 'Set meaningful core rolls for each of the six qualities.';
export const REWARD_PROFILE_NEEDED =
  'Enable and review all six Mythic qualities before creating this reward.';

type RewardMeta = Pick<BuilderMeta, 'apply'> & Readonly<Record<string, unknown>>;

const rewardTypeOf = (slot: string): string =>
  slot === 'LIGHT'
    ? 'LIGHT'
    : slot === 'WIELD'
      ? 'WEAPON'
      : slot === 'HOLD' || slot === 'SHEATH'
        ? 'WORN'
        : 'ARMOR';

const wearOf = (slot: string): string[] => (slot === 'LIGHT' ? ['TAKE'] : ['TAKE', slot]);

/** A stat the game knows: listed in its apply names after "NONE". */
const isKnownStat = (stat: string, meta: RewardMeta): boolean => meta.apply.indexOf(stat) > 0;

/** True when some apply raises a known stat: what makes an item a Mythic source. */
export const hasPositiveBaseStat = (item: Pick<ObjectRecord, 'applies'>, meta: RewardMeta): boolean =>
  item.applies.some((apply) => isKnownStat(apply.stat, meta) && apply.by > 0);

/**
 * The applies numbered by their place, a stat the game does not know reading "NONE"; the item is a Mythic
 * source exactly when it has a positive base stat. Every change of a reward draft goes through here.
 */
export function indexRewardApplies(item: ObjectRecord, meta: RewardMeta): ObjectRecord {
  const applies = item.applies.map((apply, slot): ObjectApply => ({
    slot,
    stat: meta.apply.includes(apply.stat) ? apply.stat : 'NONE',
    by: apply.by,
  }));
  const indexed = { ...item, applies };
  return { ...indexed, mythic_eligible: hasPositiveBaseStat(indexed, meta) };
}

/** A new item for `slot` with two empty core stats fitting it, ready for its name and amounts. */
export function blankRewardItem(slot: string, meta: RewardMeta): ObjectRecord {
  const type = rewardTypeOf(slot);
  const weapon = type === 'WEAPON';
  const stats = weapon ? ['HITROLL', 'DAMROLL'] : ['HIT', 'CON'];
  const applies = Array.from({ length: APPLY_SLOTS }, (_, index) => ({
    slot: index,
    stat: stats[index] ?? 'NONE',
    by: 0,
  }));
  return indexRewardApplies(
    {
      kind: 'obj',
      vnum: 0,
      keywords: '',
      short: '',
      long: '',
      action: '',
      look: '',
      looks: [],
      type,
      minlevel: 0,
      weight: 1,
      cost: 0,
      rent: 0,
      values: [0, weapon ? 1 : 0, weapon ? 2 : 0, 0, 0],
      wear: wearOf(slot),
      extra: [],
      extra2: [],
      spells: ['', '', '', ''],
      perms: ['', '', '', ''],
      applies,
      mythic_eligible: false,
      mythic_profile: null,
      specs: { list: [] },
    },
    meta,
  );
}

/**
 * Every grade with paired branches keeps a flat pool of additional stats: the saved item's when there is
 * one, else the default profile's. Branches replace the pool only where the game supports them.
 */
export function keepBranchFlatPools(
  item: ObjectRecord,
  meta: RewardMeta,
  saved?: ObjectRecord,
): ObjectRecord {
  const profile = item.mythic_profile;
  if (profile === null) return item;
  const pools = (saved?.mythic_profile ?? defaultMythicProfile(item, meta)).grades;
  const grades = profile.grades.map((grade, quality) => {
    const pool = pools[quality]?.bonus;
    return grade.linkedBranches !== undefined && grade.linkedBranches.length > 0 && pool !== undefined
      ? { ...grade, bonus: structuredClone(pool) }
      : grade;
  });
  return { ...item, mythic_profile: { ...profile, grades } };
}

/**
 * A copy of saved named gear as the start of a new reward: its stats, type and profile, but a new name and
 * slot, and none of its scripts, procedures, worn effects or looks.
 */
export function cloneAsReward(
  template: ObjectRecord,
  name: string,
  slot: string,
  meta: RewardMeta,
): ObjectRecord {
  const copy = structuredClone(template);
  delete copy.revision;
  delete copy.mythic_omitted;
  const profile: MythicProfile | null =
    copy.mythic_profile === null ? null : { ...copy.mythic_profile, minLevel: copy.minlevel };
  if (profile !== null) delete profile.revision;
  const flags: readonly string[] = [...rewardClassFlags, ...keptLookFlags];
  const clone: ObjectRecord = {
    ...copy,
    vnum: 0,
    short: name,
    keywords: rewardKeywords(name, slot),
    long: `${name} lies here.\n`,
    action: '',
    look: '',
    looks: [],
    wear: wearOf(slot),
    extra: copy.extra.filter((flag) => flags.includes(flag)),
    extra2: [],
    spells: copy.spells.map(() => ''),
    perms: copy.perms.map(() => ''),
    specs: { list: [] },
    mythic_profile: profile,
  };
  return keepBranchFlatPools(indexRewardApplies(clone, meta), meta);
}

// eslint-disable-next-line no-control-regex -- the game refuses a null character in any text
const FORBIDDEN_TEXT = /[~\u0000]/;

const hasRetiredRoll = (profile: MythicProfile): boolean =>
  profile.grades.some((grade) =>
    [
      ...grade.stats,
      ...grade.bonus,
      ...(grade.linkedBranches ?? []).flatMap((branch) => [branch.third, ...branch.fourth]),
    ].some(([stat, , , chance]) => retiredStatIndexes.includes(stat) && chance !== 0),
  );

/** Each quality rolls at least one core stat with a chance and a bound other than zero. */
const hasCoreRolls = (profile: MythicProfile): boolean =>
  profile.grades.every((grade) =>
    grade.stats.some(([stat, min, max, chance]) => stat > 0 && chance > 0 && (min !== 0 || max !== 0)),
  );

/** The first reason `draft` cannot be created as named Mythic gear, or "" when it can. */
export function validateRewardItem(draft: ObjectRecord, meta: RewardMeta): string {
  const texts = [draft.short, draft.keywords, draft.long];
  if (texts.some((text) => text.trim() === '')) return REWARD_TEXTS_NEEDED;
  if ([...texts, draft.action, draft.look ?? ''].some((text) => FORBIDDEN_TEXT.test(text)))
    return REWARD_TEXT_CHARACTERS;
  if (draft.short.length > NAME_MAX || draft.keywords.length > KEYWORDS_MAX) return REWARD_TEXT_LENGTHS;
  if (!Number.isInteger(draft.minlevel) || draft.minlevel < 0 || draft.minlevel > 39) return REWARD_MIN_LEVEL;
  if (!rewardTypes.includes(draft.type)) return REWARD_TYPE;
  if (!hasPositiveBaseStat(draft, meta)) return REWARD_BASE_STAT;
  const profile = draft.mythic_profile;
  if (
    draft.applies.some((apply) => retiredApplies.includes(apply.stat) && apply.by !== 0) ||
    (profile !== null && hasRetiredRoll(profile))
  )
    return REWARD_RETIRED_STATS;
  if (profile === null) return REWARD_PROFILE_NEEDED;
  if (!hasCoreRolls(profile)) return REWARD_CORE_ROLLS;
  return validateMythicProfile(profile) ?? '';
}
