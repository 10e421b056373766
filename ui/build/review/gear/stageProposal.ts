/**
 * Staging an item suggestion onto the item as it is saved now: only what the suggestion changed between its
 * starting point and its result is carried over, so later edits to other fields of the item survive.
 */
import { extraFlagBits } from './extraFlags';
import { proposalDraftOf, type ItemProposal, type ItemState } from './itemProposal';
import type { StagedProposal } from '../reviewPage';
import { defaultMythicProfile, validateMythicProfile, type MythicProfile } from '../../loot/mythicProfile';
import type { ObjectApply, ObjectRecord, PrototypeRecord } from '../../model/prototypeRecord';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';

export const PROPOSAL_ITEM_STALE =
  'This item changed. Return to Review Desk and refresh before staging the proposal.';
export const PROPOSAL_STAGED =
  'Oskel’s suggestion is staged as an unsaved draft. Review the fields and Save changes to publish. Drop sources, drop chances and existing quality odds are unchanged.';
export const PROPOSAL_HAS_NO_DRAFT = 'This suggestion has no item draft to try.';
/** Value 4 of a suggestion is the item's minimum level. */
const MIN_LEVEL_VALUE = 4;
const FLAG_LIMIT = 32;

type StageProposal = Pick<ItemProposal, 'key' | 'objectRevision' | 'draft'>;
type StageMeta = Pick<BuilderMeta, 'extra' | 'apply'> & Readonly<Record<string, unknown>>;

export type StageResult = { ok: true; draft: ObjectRecord } | { ok: false; message: string };

function stageFlags(item: ObjectRecord, before: ItemState, after: ItemState, flagList: readonly string[]) {
  const was = extraFlagBits(before.extraFlags) ?? new Set<number>();
  const will = extraFlagBits(after.extraFlags) ?? new Set<number>();
  const length = Math.min(flagList.length, FLAG_LIMIT);
  for (let bit = 0; bit < length; bit++) {
    if (was.has(bit) === will.has(bit)) continue;
    const flag = flagList[bit];
    item.extra = item.extra.filter((each) => each !== flag);
    if (will.has(bit)) item.extra.push(flag);
  }
}

function stageValues(item: ObjectRecord, before: ItemState, after: ItemState) {
  after.values.forEach((value, index) => {
    if (before.values[index] === value) return;
    if (index < item.values.length) item.values[index] = value;
    if (index === MIN_LEVEL_VALUE) item.minlevel = value;
  });
}

function stageAffects(
  item: ObjectRecord,
  before: ItemState,
  after: ItemState,
  applyNames: readonly string[],
) {
  after.affects.forEach((affect, slot) => {
    const was = before.affects[slot];
    if (was && was.location === affect.location && was.modifier === affect.modifier) return;
    const apply: ObjectApply = { slot, stat: applyNames[affect.location] ?? 'NONE', by: affect.modifier };
    const at = item.applies.findIndex((each) => each.slot === slot);
    if (at >= 0) item.applies[at] = apply;
    else item.applies.push(apply);
  });
}

function stageKeywords(item: ObjectRecord, after: ItemState) {
  const words = item.keywords.split(/\s+/).filter(Boolean);
  const known = new Set(words.map((word) => word.toLowerCase()));
  for (const word of after.keywords.split(/\s+/).filter(Boolean)) {
    if (known.has(word.toLowerCase())) continue;
    known.add(word.toLowerCase());
    words.push(word);
  }
  item.keywords = words.join(' ');
}

/**
 * The suggestion's profile as the staged item gets it: the item keeps its quality odds, and paired grades
 * keep the flat pool the item already stores.
 */
function stagedProfile(
  saved: MythicProfile | null,
  suggested: MythicProfile,
  staged: ObjectRecord,
  meta: StageMeta,
): MythicProfile {
  const profile = structuredClone(suggested);
  if (saved) profile.weights = [...saved.weights];
  const pools = saved ?? defaultMythicProfile(staged, meta);
  profile.grades = profile.grades.map((grade, quality) =>
    grade.linkedBranches ? { ...grade, bonus: structuredClone(pools.grades[quality].bonus) } : grade,
  );
  return profile;
}

/** A new draft of `saved` with the suggestion staged, or the sentence why it cannot be staged. */
export function stageReviewProposal(
  saved: ObjectRecord,
  proposal: StageProposal,
  meta: StageMeta,
): StageResult {
  if (proposal.key !== `item:${saved.vnum}` || saved.revision !== proposal.objectRevision)
    return { ok: false, message: PROPOSAL_ITEM_STALE };
  const draft = proposal.draft;
  if (!draft) return { ok: false, message: PROPOSAL_HAS_NO_DRAFT };
  const invalid = validateMythicProfile(draft.profile);
  if (invalid !== null) return { ok: false, message: invalid };
  const item = structuredClone(saved);
  stageFlags(item, draft.before, draft.after, meta.extra);
  stageValues(item, draft.before, draft.after);
  stageAffects(item, draft.before, draft.after, meta.apply);
  stageKeywords(item, draft.after);
  item.mythic_profile = stagedProfile(saved.mythic_profile, draft.profile, item, meta);
  return { ok: true, draft: item };
}

/** A suggestion the Review Desk opened in the Build window, staged onto the record the window read. */
export function stageDeskProposal(
  saved: PrototypeRecord,
  proposal: StagedProposal,
  meta: StageMeta,
): StageResult {
  if (saved.kind !== 'obj') return { ok: false, message: PROPOSAL_ITEM_STALE };
  const { key, objectRevision } = proposal;
  return stageReviewProposal(saved, { key, objectRevision, draft: proposalDraftOf(proposal.draft) }, meta);
}
