import {
  addPairedBranch,
  MAX_BRANCHES,
  pairedStatCandidates,
  statName,
  type BranchDraft,
} from './mythicBranches';
import { coreStats, type MythicGrade } from './mythicProfile';

/** The options of a list of paired stats, each shown by its name. */
export function StatOptions({
  stats,
  names,
}: {
  readonly stats: readonly number[];
  readonly names: readonly string[];
}) {
  return stats.map((stat) => (
    <option key={stat} value={stat}>
      {statName(stat, names)}
    </option>
  ));
}

export interface AddBranchChoiceProps {
  readonly grade: MythicGrade;
  readonly names: readonly string[];
  readonly draft: BranchDraft;
  /** Receives the grade with the new branch last. */
  readonly onAdd: (grade: MythicGrade) => void;
}

/** "Add third-stat branch": a list of the paired stats that are neither core stats nor another branch's third. */
export function AddBranchChoice({ grade, names, draft, onAdd }: AddBranchChoiceProps) {
  const branches = grade.linkedBranches ?? [];
  const taken = new Set([...coreStats(grade), ...branches.map((branch) => branch.third[0])]);
  const free = pairedStatCandidates(names, draft.catalog).filter((stat) => !taken.has(stat));
  return (
    <label>
      Add third-stat branch{' '}
      <select
        aria-label="Add third-stat branch"
        value=""
        disabled={branches.length >= MAX_BRANCHES}
        onChange={(event) => {
          const next = addPairedBranch(grade, names, Number(event.target.value), draft);
          if (next !== grade) onAdd(next);
        }}
      >
        <option value="">Choose a stat…</option>
        <StatOptions stats={free} names={names} />
      </select>
    </label>
  );
}
