/**
 * A named Mythic profile's share of an object save: the "mythic" lines that bring the saved profile to the
 * draft's, and how the lines that did not save are laid back over the profile read from the game.
 */
import { edit, sameJson } from './diffText';
import type { FieldEdit, ObjectRecord } from './prototypeRecord';
import {
  defaultMythicProfile,
  mythicQualityNames,
  type MythicGrade,
  type MythicProfile,
} from '../loot/mythicProfile';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

export const PAIRED_STATS_NEED_UPDATE = 'Update the game before saving paired Mythic stats.';
export const MYTHIC_QUALITY_CHANGED =
  'A selected Mythic quality changed after this draft was opened. Reopen the item and review the saved branches before applying these edits.';

const NO_MORE: [number, number] = [0, 0];

const hasBranches = (grade: MythicGrade | undefined): boolean => (grade?.linkedBranches?.length ?? 0) > 0;

/** The parts of a grade the game stores, in a fixed order, so that equal grades have equal JSON. */
function storedGrade(grade: MythicGrade) {
  return {
    bonusChance: grade.bonusChance,
    dice: grade.dice,
    armor: grade.armor,
    stats: grade.stats,
    bonus: grade.bonus,
    more: grade.more ?? NO_MORE,
    ...(hasBranches(grade) && { linkedBranches: grade.linkedBranches }),
  };
}

const sameGrade = (a: MythicGrade | null | undefined, b: MythicGrade | null | undefined): boolean =>
  sameJson(a ? storedGrade(a) : null, b ? storedGrade(b) : null);

const sameRoll = (a: MythicGrade | undefined, b: MythicGrade): boolean =>
  a !== undefined && sameJson({ ...storedGrade(a), more: null }, { ...storedGrade(b), more: null });

const qualityName = (index: number): string => mythicQualityNames[index] ?? `Quality ${index + 1}`;

/** A paired grade as the game takes it: the mode first, branches only when it has them. */
const pairedGrade = (grade: MythicGrade) => ({
  mode: hasBranches(grade) ? 'linked' : 'flat',
  ...storedGrade(grade),
});

interface CollectedGrade {
  quality: number;
  expected: MythicGrade | null;
  grade: ReturnType<typeof pairedGrade>;
}

/** The lines of one quality's grade, or its entry in the batch of paired grades. */
function gradeEdits(
  index: number,
  base: MythicGrade | undefined,
  grade: MythicGrade,
  saved: MythicProfile | null,
  meta: BuilderMeta,
  collected: CollectedGrade[],
): FieldEdit[] {
  const quality = index + 1;
  const name = qualityName(index);
  if (meta.mythic_linked_batch === true || hasBranches(grade) || hasBranches(base)) {
    if (sameGrade(base, grade)) return [];
    if (meta.mythic_linked !== true) throw new Error(PAIRED_STATS_NEED_UPDATE);
    if (meta.mythic_linked_batch === true) {
      collected.push({ quality, expected: saved?.grades[index] ?? null, grade: pairedGrade(grade) });
      return [];
    }
    const value = `linkedgrade ${quality} ${JSON.stringify(pairedGrade(grade))}`;
    return [edit('mythic', value, `${name} paired Mythic stats`)];
  }
  const edits: FieldEdit[] = [];
  if (!sameRoll(base, grade)) {
    const numbers = [
      grade.bonusChance,
      ...grade.dice,
      ...grade.armor,
      ...grade.stats.flat(),
      ...grade.bonus.flat(),
    ];
    edits.push(edit('mythic', `grade ${quality} ${numbers.join(' ')}`, `${name} Mythic roll`));
  }
  const more = grade.more ?? NO_MORE;
  if (!sameJson(base?.more ?? NO_MORE, more))
    edits.push(
      edit('mythic', `morechance ${quality} ${more[0]} ${more[1]}`, `${name} extra additional stats`),
    );
  return edits;
}

/**
 * The "mythic" lines from the saved object's profile to the draft's. A new profile is compared with the
 * default one the game would build, so only what the builder changed travels.
 */
export function mythicProfileEdits(saved: ObjectRecord, draft: ObjectRecord, meta: BuilderMeta): FieldEdit[] {
  const before = saved.mythic_profile;
  const after = draft.mythic_profile;
  const edits: FieldEdit[] = [];
  if ((before === null) !== (after === null))
    edits.push(edit('mythic', after ? 'on' : 'off', 'named Mythic profile'));
  if (after === null) return edits;
  const base = before ?? defaultMythicProfile(draft, meta);
  if (after.revision !== undefined && (after.revision !== base.revision || after.minLevel !== base.minLevel))
    edits.push(
      edit('mythic', `metadata ${after.revision} ${after.minLevel}`, 'Mythic revision and minimum level'),
    );
  if (!sameJson(base.weights, after.weights))
    edits.push(edit('mythic', `weights ${after.weights.join(' ')}`, 'Mythic quality odds'));
  const collected: CollectedGrade[] = [];
  after.grades.forEach((grade, index) =>
    edits.push(...gradeEdits(index, base.grades[index], grade, before, meta, collected)),
  );
  if (collected.length === 0) return edits;
  const names = collected.map(({ quality }) => qualityName(quality - 1)).join(', ');
  const batch = edit('mythic', `linkedgrades ${JSON.stringify(collected)}`, `${names} paired Mythic stats`);
  return before === null ? [batch, ...edits.slice(1)] : [batch, ...edits];
}

const LINKED_GRADES = 'linkedgrades ';

function listedGrades(edit: FieldEdit): { quality: number; expected: MythicGrade | null }[] {
  try {
    const list: unknown = JSON.parse(String(edit.value).slice(LINKED_GRADES.length));
    return Array.isArray(list) ? list.filter((item) => Number.isSafeInteger(item?.quality)) : [];
  } catch {
    return [];
  }
}

/**
 * The profile to keep in the draft when "mythic" lines did not save: the draft's own, or, when paired grades
 * went as one batch, the read profile with the draft's unsaved parts laid over it. A batched quality that
 * the game now holds differently from both what the draft expected and what it wanted is refused, so a
 * second builder's saved branches are never overwritten unseen.
 */
export function mergePendingProfile(
  readBack: MythicProfile | null,
  draft: MythicProfile | null,
  pending: readonly FieldEdit[],
): MythicProfile | null {
  const batch = pending.find((e) => String(e.value).startsWith(LINKED_GRADES));
  if (batch === undefined || draft === null) return structuredClone(draft);
  const listed = listedGrades(batch);
  for (const { quality, expected } of listed) {
    const read = readBack?.grades[quality - 1] ?? null;
    if (!sameGrade(read, expected) && !sameGrade(read, draft.grades[quality - 1]))
      throw new Error(MYTHIC_QUALITY_CHANGED);
  }
  if (readBack === null) return structuredClone(draft);
  const merged = structuredClone(readBack);
  const takeGrade = (quality: number) => {
    const grade = draft.grades[quality - 1];
    if (grade !== undefined) merged.grades[quality - 1] = structuredClone(grade);
  };
  for (const { quality } of listed) takeGrade(quality);
  for (const line of pending) {
    const [word, second] = String(line.value).split(' ');
    if (word === 'weights') merged.weights = [...draft.weights];
    if (word === 'metadata') {
      merged.revision = draft.revision;
      merged.minLevel = draft.minLevel;
    }
    if (word === 'grade' || word === 'morechance') takeGrade(Number(second));
  }
  return merged;
}
