import { useState } from 'react';
import { AddBranchChoice, StatOptions } from './StatChoice';
import { RollCells } from './StatRollTable';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { NumberInput } from '../../components/NumberInput';
import {
  branchRangesFor,
  inheritLineage,
  MAX_BRANCHES,
  pairedStatCandidates,
  pairedStatEntry,
  statName,
  type BranchDraft,
} from './mythicBranches';
import {
  coreStats,
  PERFECT,
  type LinkedBranch,
  type MythicGrade,
  type MythicStatRoll,
} from './mythicProfile';

export interface PairedStatsEditorProps {
  readonly grade: MythicGrade;
  readonly applyNames: readonly string[];
  /** The game stores paired grades; without it every choice is shown read-only. */
  readonly editable: boolean;
  readonly onChange: (grade: MythicGrade) => void;
  readonly draft: BranchDraft;
  /** The branch shown for editing, shared with the random-branch panel. */
  readonly selected: number;
  readonly onSelect: (index: number) => void;
}

const share = (weight: number, sum: number) => (sum > 0 ? ((weight * 100) / sum).toFixed(1) : '0.0');
const percentOf = (perMille: number) => perMille / 10;
const range = ([, min, max]: MythicStatRoll) => `${min}–${max}`;

/** The paired branches of one quality: their chances, every path, and the selected branch's choices. */
export function PairedStatsEditor({
  grade,
  applyNames,
  editable,
  onChange,
  draft,
  selected,
  onSelect,
}: PairedStatsEditorProps) {
  const [askFlat, setAskFlat] = useState(false);
  const branches = grade.linkedBranches ?? [];
  const index = Math.min(Math.max(0, selected), branches.length - 1);
  const branch = branches[index];
  const perfect = draft.quality === PERFECT;
  const core = coreStats(grade);
  const thirds = new Set(branches.map((each) => each.third[0]));
  const candidates = pairedStatCandidates(applyNames, draft.catalog);
  const catalogRanges = branchRangesFor(draft.catalog, draft.quality);
  const name = (stat: number) => statName(stat, applyNames);
  const thirdChance = perfect ? 100 : percentOf(grade.bonusChance);
  const fourthChance = perfect ? 100 : percentOf(grade.more?.[0] ?? 0);

  const replaceBranch = (next: LinkedBranch) => {
    inheritLineage(draft.history, branch, next);
    onChange({ ...grade, linkedBranches: branches.map((each) => (each === branch ? next : each)) });
  };
  /** A new stat in an entry takes the game's range at this quality, else keeps the entry's range. */
  const withStat = ([, min, max, weight]: MythicStatRoll, stat: number): MythicStatRoll => {
    const [low, high] = catalogRanges.get(stat) ?? [min, max];
    return [stat, low, high, weight];
  };
  const setFourth = (slot: number, entry: MythicStatRoll) =>
    replaceBranch({ ...branch, fourth: branch.fourth.map((each, at) => (at === slot ? entry : each)) });
  const freeFourths = (own?: number) =>
    candidates.filter(
      (stat) =>
        stat === own ||
        (!core.has(stat) && stat !== branch.third[0] && !branch.fourth.some(([each]) => each === stat)),
    );

  const entryFields = (label: string, entry: MythicStatRoll, onEntry: (entry: MythicStatRoll) => void) => (
    <tr key={label}>
      <th scope="row">{label}</th>
      <RollCells name={label} roll={entry} valueName="Weight" onRoll={onEntry} />
    </tr>
  );

  const thirdSum = branches.reduce((sum, each) => sum + each.third[3], 0);
  return (
    <section className="mythic-section" aria-label="Paired additional stats">
      <h4>Paired additional stats</h4>
      <p className="mythic-note">The third stat selects a branch. Only its fourth-stat options can follow.</p>
      {!editable && (
        <p className="mythic-note">
          This server needs an update before paired Mythic stats can be edited. All saved choices are shown
          below.
        </p>
      )}
      <fieldset disabled={!editable}>
        <div className="mythic-row">
          <label>
            Third stat chance %
            <NumberInput
              min={0}
              max={100}
              step={0.1}
              disabled={perfect}
              value={thirdChance}
              onValueChange={(next) => onChange({ ...grade, bonusChance: Math.round(next * 10) })}
            />
          </label>
          <label>
            Fourth stat chance after third %
            <NumberInput
              min={0}
              max={100}
              step={0.1}
              disabled={perfect}
              value={fourthChance}
              onValueChange={(next) =>
                onChange({ ...grade, more: [Math.round(next * 10), grade.more?.[1] ?? 0] })
              }
            />
          </label>
        </div>
        <p>
          {thirdChance.toFixed(1)}% third stat · {((thirdChance * fourthChance) / 100).toFixed(1)}% both
          additional stats overall, when two slots are free.
        </p>

        <h4>All {branches.length} branch paths</h4>
        <ol className="mythic-branches">
          {branches.map((each, at) => {
            const fourthSum = each.fourth.reduce((sum, entry) => sum + entry[3], 0);
            return (
              <li key={at}>
                Branch {at + 1}: {name(each.third[0])} {range(each.third)} ({share(each.third[3], thirdSum)}%
                of third-stat choices)
                <ul>
                  {each.fourth.map((entry, slot) => (
                    <li key={slot}>
                      {name(entry[0])} {range(entry)} ({share(entry[3], fourthSum)}% of this branch’s
                      fourth-stat choices)
                    </li>
                  ))}
                </ul>
              </li>
            );
          })}
        </ol>

        <div className="mythic-row">
          <label>
            Selected branch
            <select
              aria-label="Selected branch"
              value={index}
              onChange={(event) => onSelect(Number(event.target.value))}
            >
              {branches.map((each, at) => (
                <option key={at} value={at}>
                  {at + 1} · {name(each.third[0])}
                </option>
              ))}
            </select>
          </label>
          <AddBranchChoice
            grade={grade}
            names={applyNames}
            draft={draft}
            onAdd={(next) => {
              onChange(next);
              onSelect(branches.length);
            }}
          />
        </div>

        {branch && (
          <div className="mythic-section" role="group" aria-label={`Branch ${index + 1}`}>
            <h4>Branch {index + 1}</h4>
            <div className="mythic-row">
              <label>
                Third stat
                <select
                  aria-label="Third stat"
                  value={branch.third[0]}
                  onChange={(event) =>
                    replaceBranch({ ...branch, third: withStat(branch.third, Number(event.target.value)) })
                  }
                >
                  <StatOptions
                    stats={candidates.filter(
                      (stat) =>
                        stat === branch.third[0] ||
                        (!core.has(stat) &&
                          !thirds.has(stat) &&
                          !branch.fourth.some(([each]) => each === stat)),
                    )}
                    names={applyNames}
                  />
                </select>
              </label>
              <button
                type="button"
                disabled={branches.length <= 1}
                onClick={() => {
                  onChange({ ...grade, linkedBranches: branches.filter((each) => each !== branch) });
                  onSelect(Math.max(0, index - 1));
                }}
              >
                Remove branch {index + 1}
              </button>
            </div>
            {branch.fourth.map((entry, slot) => (
              <div className="mythic-row" key={slot}>
                <label>
                  Fourth choice {slot + 1}
                  <select
                    aria-label={`Fourth choice ${slot + 1}`}
                    value={entry[0]}
                    onChange={(event) => setFourth(slot, withStat(entry, Number(event.target.value)))}
                  >
                    <StatOptions stats={freeFourths(entry[0])} names={applyNames} />
                  </select>
                </label>
                <button
                  type="button"
                  disabled={branch.fourth.length <= 1}
                  onClick={() =>
                    replaceBranch({ ...branch, fourth: branch.fourth.filter((_, at) => at !== slot) })
                  }
                >
                  Remove fourth choice {slot + 1}
                </button>
              </div>
            ))}
            <div className="mythic-row">
              <button
                type="button"
                disabled={branch.fourth.length >= MAX_BRANCHES || freeFourths().length === 0}
                onClick={() =>
                  replaceBranch({
                    ...branch,
                    fourth: [...branch.fourth, pairedStatEntry(freeFourths()[0], draft)],
                  })
                }
              >
                Add fourth stat
              </button>
            </div>
            <details>
              <summary>Edit ranges and weights</summary>
              <table className="mythic-table">
                <thead>
                  <tr>
                    <th scope="col">Entry</th>
                    <th scope="col">Minimum</th>
                    <th scope="col">Maximum</th>
                    <th scope="col">Weight</th>
                  </tr>
                </thead>
                <tbody>
                  {entryFields('Third stat', branch.third, (third) => replaceBranch({ ...branch, third }))}
                  {branch.fourth.map((entry, slot) =>
                    entryFields(`Fourth choice ${slot + 1}`, entry, (next) => setFourth(slot, next)),
                  )}
                </tbody>
              </table>
            </details>
          </div>
        )}
        <div className="mythic-row">
          <button type="button" onClick={() => setAskFlat(true)}>
            Use flat pool
          </button>
        </div>
      </fieldset>
      {askFlat && (
        <ConfirmDialog
          title="Use flat pool?"
          yes="Use flat pool"
          onYes={() => {
            setAskFlat(false);
            const { linkedBranches: _paired, ...flat } = grade;
            onChange(flat);
          }}
          onNo={() => setAskFlat(false)}
        >
          <p>This removes the paired choices for this quality and uses its saved flat pool instead.</p>
        </ConfirmDialog>
      )}
    </section>
  );
}
