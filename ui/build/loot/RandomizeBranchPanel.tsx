import { useState } from 'react';
import { BranchProjectionPanel } from './BranchProjectionPanel';
import {
  branchLabel,
  branchRangesFor,
  inheritLineage,
  MAX_BRANCHES,
  withGrade,
  type BranchDraft,
} from './mythicBranches';
import { mythicQualityNames, PERFECT, SUPERIOR, type LinkedBranch } from './mythicProfile';
import { randomizeBranch, type RandomSource } from './randomBranch';

export interface RandomizeBranchPanelProps {
  readonly draft: BranchDraft;
  readonly names: readonly string[];
  /** The branch to reroll, or null to suggest a new one. */
  readonly selected: number | null;
  readonly onSelect: (index: number) => void;
  /** Where the rolls come from; tests hand in a fixed source. */
  readonly random?: RandomSource;
}

type Preview = { reason: string } | { current?: LinkedBranch; suggestion: LinkedBranch };

/** Extra rolls tried when a roll repeats the suggestion on show. */
const REPEAT_ROLLS = 6;

/**
 * Suggests a random branch for one quality from Superior up, or a reroll of the selected one, and offers to
 * carry the selected branch to the higher qualities.
 */
export function RandomizeBranchPanel({
  draft,
  names,
  selected,
  onSelect,
  random = Math.random,
}: RandomizeBranchPanelProps) {
  const [preview, setPreview] = useState<Preview | null>(null);
  const [projecting, setProjecting] = useState(false);
  const { profile, quality, catalog, batch } = draft;
  if (quality < SUPERIOR || quality > PERFECT) return null;
  const qualityName = mythicQualityNames[quality];
  const branches = profile.grades[quality].linkedBranches ?? [];
  const hasRanges = branchRangesFor(catalog, quality).size > 0;
  const canRoll = hasRanges && (selected !== null || branches.length < MAX_BRANCHES);
  const canProject = selected !== null && quality < PERFECT;

  const roll = () => {
    const shown = preview && 'suggestion' in preview ? branchLabel(preview.suggestion, names) : undefined;
    for (let attempt = 0; attempt <= REPEAT_ROLLS; attempt++) {
      const result = randomizeBranch(profile, quality, selected, catalog, random);
      if (result.reason) return setPreview({ reason: result.reason });
      const rolled = result.profile.grades[quality].linkedBranches ?? [];
      const suggestion = rolled[selected ?? rolled.length - 1];
      if (attempt === REPEAT_ROLLS || branchLabel(suggestion, names) !== shown)
        return setPreview({ current: selected === null ? undefined : branches[selected], suggestion });
    }
  };
  const use = (suggestion: LinkedBranch) => {
    const old = selected === null ? undefined : branches[selected];
    const next = old ? branches.map((each) => (each === old ? suggestion : each)) : [...branches, suggestion];
    if (old) inheritLineage(draft.history, old, suggestion);
    draft.update(withGrade(profile, quality, { ...profile.grades[quality], linkedBranches: next }));
    onSelect(old ? (selected ?? 0) : next.length - 1);
    setPreview(null);
  };

  return (
    <section className="mythic-section" aria-label="Random branch">
      <div className="mythic-row">
        <button type="button" disabled={!canRoll} onClick={roll}>
          Randomize branch
        </button>
        {canProject && (
          <button type="button" disabled={!hasRanges || !batch} onClick={() => setProjecting(!projecting)}>
            Apply to higher qualities
          </button>
        )}
      </div>
      {!hasRanges && (
        <p className="mythic-note">
          Update the game to use its quality ranges for random branches and higher qualities.
        </p>
      )}
      {hasRanges && !batch && canProject && (
        <p className="mythic-note">Update the game to save several branch qualities together.</p>
      )}
      {preview && (
        <section className="mythic-section" aria-label={`${qualityName} branch preview`}>
          <h4>{qualityName} branch preview</h4>
          {'reason' in preview ? (
            <p className="mythic-error">{preview.reason}</p>
          ) : (
            <>
              {preview.current && <p>Current branch: {branchLabel(preview.current, names)}</p>}
              <p>
                {preview.current ? 'New branch' : 'Suggested branch'}:{' '}
                {branchLabel(preview.suggestion, names)}
              </p>
            </>
          )}
          <div className="mythic-row">
            {'suggestion' in preview && (
              <button type="button" className="primary" onClick={() => use(preview.suggestion)}>
                Use this branch
              </button>
            )}
            <button type="button" disabled={!canRoll} onClick={roll}>
              Reroll
            </button>
            <button type="button" onClick={() => setPreview(null)}>
              Discard preview
            </button>
          </div>
        </section>
      )}
      {projecting && canProject && hasRanges && batch && (
        <BranchProjectionPanel
          draft={draft}
          names={names}
          selected={selected}
          done={() => setProjecting(false)}
        />
      )}
    </section>
  );
}
