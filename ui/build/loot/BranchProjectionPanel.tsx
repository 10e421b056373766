import { useId, useState } from 'react';
import {
  branchSelections,
  higherQualityProjections,
  stageBranchProjections,
  type BranchProjection,
  type ProjectionMode,
} from './branchProjection';
import { branchLabel, statName, type BranchDraft } from './mythicBranches';
import { mythicQualityNames, type LinkedBranch, type MythicGrade } from './mythicProfile';

export interface BranchProjectionPanelProps {
  readonly draft: BranchDraft;
  readonly names: readonly string[];
  /** The branch selected in the profile editor. */
  readonly selected: number | null;
  readonly done: () => void;
}

type SourceChoice = 'all' | 'selected' | 'chosen';

const modes: [ProjectionMode, string, string][] = [
  [
    'auto',
    'Automatic',
    'Usual rolls and ±1 starting values use game ranges. Custom amounts increase by the game’s tier adjustment.',
  ],
  ['source', 'Scale my source ranges', 'Apply the tier adjustment to each source amount, including ±1.'],
  ['catalog', 'Game tier ranges', 'Use the game’s range for each stat at its destination tier.'],
];

function BranchList({
  grade,
  branches,
  names,
}: {
  grade: MythicGrade;
  branches?: LinkedBranch[];
  names: readonly string[];
}) {
  if (branches && branches.length > 0)
    return (
      <ul>
        {branches.map((branch, index) => (
          <li key={index}>{branchLabel(branch, names)}</li>
        ))}
      </ul>
    );
  const pool = grade.bonus.filter(([stat]) => stat !== 0).map(([stat]) => statName(stat, names));
  return <p>{pool.length > 0 ? `Flat pool · ${pool.join(', ')}` : 'No paired branches'}</p>;
}

/**
 * Carries branches of one quality to the qualities above it: the builder picks the source branches, how
 * amounts move up and the destinations, sees each destination before and after, and stages the chosen
 * ones into the draft.
 */
export function BranchProjectionPanel({ draft, names, selected, done }: BranchProjectionPanelProps) {
  const { profile, quality, catalog, batch, history } = draft;
  const [source, setSource] = useState<SourceChoice>(selected === null ? 'all' : 'selected');
  const [chosen, setChosen] = useState<number[]>(selected === null ? [] : [selected]);
  const [mode, setMode] = useState<ProjectionMode>('auto');
  const [destinations, setDestinations] = useState<number[]>([]);
  const groupName = useId();
  const branches = profile.grades[quality].linkedBranches ?? [];
  const qualityName = mythicQualityNames[quality];

  const indexes =
    source === 'all'
      ? branches.map((_, index) => index)
      : source === 'selected'
        ? selected === null
          ? []
          : [selected]
        : chosen;
  const selections = branchSelections(profile.grades[quality], indexes, history);
  const projections = higherQualityProjections(profile, quality, selections, catalog, mode);
  const stageable = (projection: BranchProjection) =>
    projection.status === 'add' || projection.status === 'update';
  const reselect = (change: () => void) => {
    change();
    setDestinations([]);
  };

  return (
    <section className="mythic-section" aria-label={`Apply branches from ${qualityName}`}>
      <h4>Apply branches from {qualityName}</h4>
      <p className="mythic-note">
        Choose the branches and destination qualities. Selected matching paths replace their current fourth
        options and amounts. Other paths and roll chances keep their saved values.
      </p>
      <fieldset>
        <legend>Source branches</legend>
        <div className="mythic-row">
          {(
            [
              ['all', `All ${branches.length} branches`],
              ['selected', 'Selected branch only'],
              ['chosen', 'Choose branches…'],
            ] as const
          ).map(([value, label]) => (
            <label key={value}>
              <input
                type="radio"
                name={`${groupName}-source`}
                checked={source === value}
                disabled={value === 'selected' && selected === null}
                onChange={() => reselect(() => setSource(value))}
              />
              {label}
            </label>
          ))}
        </div>
        {source === 'chosen' && (
          <fieldset>
            <legend>Choose individual branches</legend>
            {branches.map((branch, index) => (
              <label key={index}>
                <input
                  type="checkbox"
                  checked={chosen.includes(index)}
                  onChange={(event) =>
                    reselect(() =>
                      setChosen(
                        event.target.checked
                          ? [...chosen, index].sort((a, b) => a - b)
                          : chosen.filter((each) => each !== index),
                      ),
                    )
                  }
                />
                {branchLabel(branch, names)}
              </label>
            ))}
          </fieldset>
        )}
      </fieldset>
      <fieldset>
        <legend>Roll ranges</legend>
        {modes.map(([value, label, hint]) => (
          <label key={value}>
            <input
              type="radio"
              name={`${groupName}-mode`}
              checked={mode === value}
              onChange={() => reselect(() => setMode(value))}
            />
            {label} <span className="mythic-note">{hint}</span>
          </label>
        ))}
      </fieldset>
      {projections.map((projection) => {
        const name = mythicQualityNames[projection.quality];
        const grade = profile.grades[projection.quality];
        return (
          <section className="mythic-section" key={projection.quality} aria-label={`${name} projection`}>
            <label>
              <input
                type="checkbox"
                disabled={!stageable(projection)}
                checked={destinations.includes(projection.quality)}
                onChange={(event) =>
                  setDestinations(
                    event.target.checked
                      ? [...destinations, projection.quality]
                      : destinations.filter((each) => each !== projection.quality),
                  )
                }
              />
              {name} destination
            </label>
            <p className={projection.status === 'blocked' ? 'mythic-error' : undefined}>
              {projection.reason}
            </p>
            <h4>Branch changes</h4>
            <div className="mythic-compare">
              <div>
                <h4>Current</h4>
                <BranchList grade={grade} branches={grade.linkedBranches} names={names} />
              </div>
              <div>
                <h4>After staging</h4>
                <BranchList
                  grade={grade}
                  branches={projection.branches ?? grade.linkedBranches}
                  names={names}
                />
              </div>
            </div>
          </section>
        );
      })}
      {!batch && <p className="mythic-note">Update the game to save several branch qualities together.</p>}
      <div className="mythic-row">
        <button
          type="button"
          className="primary"
          disabled={!batch || destinations.length === 0}
          onClick={() => {
            draft.update(
              stageBranchProjections(profile, quality, selections, catalog, destinations, mode, history),
            );
            done();
          }}
        >
          Stage selected qualities
        </button>
        <button type="button" onClick={done}>
          Cancel
        </button>
      </div>
    </section>
  );
}
