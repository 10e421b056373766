import { useState } from 'react';
import { ExtraStatChances, ExtraStatPaths } from './ExtraStatViews';
import { itemDisplayOf } from './gearDisplay';
import { percentText } from './gearTexts';
import {
  canTryProposal,
  isManualReview,
  itemProposalOf,
  proposalStateText,
  type ItemProposal,
} from './itemProposal';
import {
  changedQualities,
  qualityComparisonRows,
  regularComparisonRows,
  type ComparisonRow,
} from './proposalComparison';
import type { BossReview } from '../reviewPage';
import { mythicQualityNames, PERFECT, type MythicGrade } from '../../loot/mythicProfile';
import './gear.css';

export interface ItemProposalPanelProps {
  readonly review: Pick<BossReview, 'display' | 'proposal'>;
  /** A request of the desk is running; the buttons wait for it. */
  readonly busy: boolean;
  /** "Try suggestion here": the desk checks the suggestion and opens the editor staged. */
  readonly onDraft: (proposal: ItemProposal) => void;
  readonly onEdit: () => void;
  readonly onDismiss: (proposal: ItemProposal, restore: boolean) => void;
  /** Selects the fight of the boss that carries the item. */
  readonly onSource: (boss: number) => void;
}

function ComparisonTable({ rows }: { readonly rows: readonly ComparisonRow[] }) {
  return (
    <table className="gear-table">
      <thead>
        <tr>
          <th scope="col">Setting</th>
          <th scope="col">Saved now</th>
          <th scope="col">Suggestion</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr key={row.setting}>
            <th scope="row">{row.setting}</th>
            <td>{row.saved}</td>
            <td>{row.suggestion}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function Paths({ grade, quality, none }: { grade: MythicGrade | undefined; quality: number; none: string }) {
  if (!grade) return <p className="gear-hint">{none}</p>;
  return (
    <>
      <ExtraStatChances grade={grade} quality={quality} />
      <ExtraStatPaths grade={grade} />
    </>
  );
}

const carrierText = (carrier: ItemProposal['carriers'][number]) =>
  carrier.chances.length > 0
    ? `${carrier.name} · ${carrier.chances.map((chance) => percentText(chance.percent)).join(', ')} configured drop chance`
    : `${carrier.name} · shared reward`;

/** Oskel's suggestion for an item: what it would change, and the buttons to try, edit or set it aside. */
export function ItemProposalPanel({
  review,
  busy,
  onDraft,
  onEdit,
  onDismiss,
  onSource,
}: ItemProposalPanelProps) {
  const proposal = itemProposalOf(review.proposal);
  const display = itemDisplayOf(review.display);
  const [chosen, setChosen] = useState<number | null>(null);
  if (!proposal) return null;
  const draft = proposal.draft;
  const type = display?.object.type ?? 0;
  const savedProfile = display?.context.mythicProfile ?? null;
  const changed = draft ? changedQualities(type, savedProfile, draft.profile) : [];
  const quality = chosen ?? changed[0] ?? PERFECT;
  const regular =
    draft && display
      ? regularComparisonRows(
          type,
          { state: display.object, profile: savedProfile, classes: proposal.currentClasses },
          { state: draft.after, profile: draft.profile, classes: proposal.usableClasses },
        )
      : [];
  const qualityRows = draft ? qualityComparisonRows(type, quality, savedProfile, draft.profile) : [];
  const notes = isManualReview(proposal) || proposal.summary === '';
  return (
    <section className="gear-proposal" aria-label="Oskel’s item proposal">
      <h3>{notes ? 'Item review notes' : 'Suggestion for this item'}</h3>
      <p>
        <strong>{proposalStateText(proposal)}</strong>
      </p>
      {proposal.summary && <p>{proposal.summary}</p>}
      {proposal.archetype && <p>Intended role: {proposal.archetype}</p>}
      {proposal.reason && <p>{proposal.reason}</p>}
      {proposal.stale && (
        <p className="gear-hint">
          The saved item changed after Oskel’s starting point. Trying the old suggestion is disabled; compare
          it below, then edit the current values.
        </p>
      )}
      {proposal.protection && <p>{proposal.protection}</p>}
      {proposal.error && <p className="review-error">{proposal.error}</p>}
      {draft ? (
        <>
          <h4>What would change</h4>
          {regular.length > 0 ? (
            <ComparisonTable rows={regular} />
          ) : (
            <p className="gear-hint">
              The regular item’s stats, minimum level, class access and weapon/armor values stay the same.
            </p>
          )}
          <label className="gear-row">
            Mythic quality to compare
            <select value={quality} onChange={(event) => setChosen(Number(event.target.value))}>
              {mythicQualityNames.map((name, index) => (
                <option key={name} value={index}>
                  {name} · {changed.includes(index) ? 'changes' : 'unchanged'}
                </option>
              ))}
            </select>
          </label>
          <p>{changed.length} of 6 qualities have roll changes</p>
          <p className="gear-hint">
            Primary stats are the main stat rolls on the Mythic copy, before optional extras. A stat with its
            own chance is not guaranteed.
          </p>
          {qualityRows.length > 0 ? (
            <ComparisonTable rows={qualityRows} />
          ) : (
            <p className="gear-hint">No stat or range changes for this quality.</p>
          )}
          <details>
            <summary>See the extra-stat paths</summary>
            <h4>Saved now</h4>
            <Paths
              grade={savedProfile?.grades[quality]}
              quality={quality}
              none="Automatic extra-stat rules apply."
            />
            <h4>Suggestion</h4>
            <Paths
              grade={draft.profile.grades[quality]}
              quality={quality}
              none="Automatic extra-stat rules apply."
            />
          </details>
          <details>
            <summary>What stays the same</summary>
            <p>
              Trying this item suggestion keeps its name, description and attached scripts. It also keeps
              existing quality odds and does not change its mob/drop setup. Profile revision metadata can also
              update; the tables focus on item behavior and stat rolls.
            </p>
          </details>
          <p className="gear-hint">
            Try suggestion here makes an unsaved draft. Review or adjust it in this process, then Save here to
            publish. Saving does not approve it; both affected approvals reopen.
          </p>
        </>
      ) : (
        <p className="gear-hint">
          Review the saved item’s settings here. These notes supply no item draft, and viewing them changes no
          stats, drops or approvals.
        </p>
      )}
      <div className="gear-row">
        {canTryProposal(proposal) && (
          <button type="button" disabled={busy} onClick={() => onDraft(proposal)}>
            Try suggestion here
          </button>
        )}
        <button type="button" disabled={busy} onClick={onEdit}>
          Edit current values
        </button>
        <button
          type="button"
          disabled={busy}
          onClick={() => onDismiss(proposal, proposal.state === 'ignored')}
        >
          {proposal.state === 'ignored' ? 'Restore suggestion' : 'Dismiss suggestion'}
        </button>
      </div>
      <details>
        <summary>Source and review notes</summary>
        <p className="gear-hint">
          Dismissal is shared and reversible; it changes no gear or approvals. Oskel’s starting check covers
          the regular item, so compare current Mythic rolls too. The current snapshot is checked again before
          a draft is saved.
        </p>
        <p>
          Source: {proposal.source} · {proposal.createdAt}
        </p>
        <div className="gear-row">
          {proposal.carriers.map((carrier) => (
            <button key={carrier.vnum} type="button" onClick={() => onSource(carrier.vnum)}>
              {carrierText(carrier)}
            </button>
          ))}
        </div>
      </details>
    </section>
  );
}
