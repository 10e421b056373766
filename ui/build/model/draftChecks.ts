/**
 * The checks a draft passes before a save sends anything: what the game would refuse or store wrongly is
 * stopped here with a sentence, and nothing leaves the client.
 */
import { checkMobEdits } from './mobNumberLimits';
import type { FieldEdit, Look, MobRecord, ObjectRecord, PrototypeRecord } from './prototypeRecord';
import { isBlank } from './diffText';
import { dropRowLimit } from '../loot/dropChances';
import { mobMythicDrops } from '../loot/mythicDrops';
import { mythicWeightsTotalValid, validateMythicProfile } from '../loot/mythicProfile';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

export const LOOK_KEYWORDS_NEEDED = 'Each look description needs a unique non-empty keyword list.';
export const MYTHIC_DROP_INVALID =
  'Choose an existing named item number and a Mythic drop chance from 0.1% to 100%.';

function looksProblem(looks: readonly Look[]): string | undefined {
  const written = looks.filter((look) => !(isBlank(look.words) && isBlank(look.text)));
  if (written.some((look) => isBlank(look.words))) return LOOK_KEYWORDS_NEEDED;
  const keys = written.map((look) => look.words.trim().toLowerCase());
  return new Set(keys).size === keys.length ? undefined : LOOK_KEYWORDS_NEEDED;
}

function dropsProblem(mob: MobRecord, meta: BuilderMeta): string | undefined {
  const drops = mobMythicDrops(mob);
  const bad = drops.some(
    (drop) =>
      !Number.isSafeInteger(drop.source) ||
      drop.source <= 0 ||
      !Number.isSafeInteger(drop.chance) ||
      drop.chance < 1 ||
      drop.chance > 1000,
  );
  return drops.length > dropRowLimit(meta.mythic_multiple) || bad ? MYTHIC_DROP_INVALID : undefined;
}

/** Whether the save changes the profile's quality weights. */
export const changesMythicWeights = (edits: readonly FieldEdit[]): boolean =>
  edits.some((e) => e.field === 'mythic' && String(e.value).startsWith('weights '));

function profileProblem(item: ObjectRecord, edits: readonly FieldEdit[]): string | undefined {
  const profile = item.mythic_profile;
  if (profile === null) return undefined;
  if (changesMythicWeights(edits) && !mythicWeightsTotalValid(profile.weights)) {
    const sum = profile.weights.reduce((total, weight) => total + weight, 0);
    const percent = (sum / 10_000).toFixed(2);
    return `The six quality percentages must add up to exactly 100% (now ${percent}%).`;
  }
  return validateMythicProfile(profile) ?? undefined;
}

/** The Build window's checks of a draft and its edits, in order; the first refusal or nothing. */
export function checkWindowDraft(
  draft: PrototypeRecord,
  edits: readonly FieldEdit[],
  meta: BuilderMeta,
): string | undefined {
  if (draft.kind === 'room') return looksProblem(draft.looks);
  if (draft.kind === 'obj') return looksProblem(draft.looks ?? []) ?? profileProblem(draft, edits);
  return checkMobEdits(draft, edits) ?? dropsProblem(draft, meta);
}
