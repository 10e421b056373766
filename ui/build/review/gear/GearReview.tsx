import { useId, useState } from 'react';
import { ExtraStatChances, ExtraStatPaths } from './ExtraStatViews';
import { gearQualityOdds, primaryStatsText } from './extraStats';
import { itemDisplayOf, type ItemDisplay } from './gearDisplay';
import {
  gearKindOf,
  qualityExtraLines,
  qualityPrimaryLines,
  qualityRollText,
  regularCopyRows,
} from './gearReviewRows';
import { percentText } from './gearTexts';
import { itemProposalOf } from './itemProposal';
import type { BossReview } from '../reviewPage';
import { CheckLabel } from '../../../components/CheckLabel';
import { mythicQualityNames, PERFECT, type MythicGrade } from '../../loot/mythicProfile';
import './gear.css';

export interface GearReviewProps {
  /** The item review as the game sent it, with its suggestion when there is one. */
  readonly review: Pick<BossReview, 'display' | 'proposal'>;
  /** The draft's display when the review shows an editor's draft instead of the saved item. */
  readonly preview?: ItemDisplay;
  /** Opens the branch editor at a quality; left out where editing is not allowed. */
  readonly onEditBranches?: (quality: number) => void;
}

function GradePaths({
  grade,
  quality,
}: {
  readonly grade: MythicGrade | undefined;
  readonly quality: number;
}) {
  if (!grade) return <p className="gear-hint">Saved item uses automatic extra-stat rules.</p>;
  return (
    <>
      <ExtraStatChances grade={grade} quality={quality} />
      <ExtraStatPaths grade={grade} />
    </>
  );
}

/** An item review's saved state, readable: the regular copy and what each Mythic quality rolls. */
export function GearReview({ review, preview, onEditBranches }: GearReviewProps) {
  const headingId = useId();
  const [quality, setQuality] = useState(PERFECT);
  const [comparing, setComparing] = useState(false);
  const display = preview ?? itemDisplayOf(review.display);
  const proposal = preview ? null : itemProposalOf(review.proposal);
  if (!display)
    return (
      <section className="gear-review" aria-labelledby={headingId}>
        <h3 id={headingId}>Readable gear review</h3>
        <p className="gear-hint">The game sent no item details for this review.</p>
      </section>
    );
  const draft = proposal?.draft ?? null;
  const compare = comparing && draft !== null;
  const kind = gearKindOf(display.object.type);
  const profile = display.context.mythicProfile;
  const odds = gearQualityOdds(profile, display.context.generationRules);
  const savedRows = regularCopyRows(display.object, kind, proposal?.currentClasses ?? []);
  const suggestedRows = draft ? regularCopyRows(draft.after, kind, proposal?.usableClasses ?? []) : [];
  const qualityName = mythicQualityNames[quality];
  return (
    <section className="gear-review" aria-labelledby={headingId}>
      <h3 id={headingId}>Readable gear review</h3>
      {draft && (
        <CheckLabel
          className="gear-compare"
          label=" Compare Oskel’s suggestion with the saved item"
          checked={comparing}
          onChange={setComparing}
        />
      )}
      <h4>Regular copy — base item</h4>
      <p className="gear-hint">
        These are the regular copy’s stats. Its Mythic version is reviewed separately below.
      </p>
      <table className="gear-table">
        <thead>
          <tr>
            <th scope="col">Setting</th>
            <th scope="col">{preview ? 'Draft regular copy' : 'Saved regular copy'}</th>
            {compare && <th scope="col">Suggested, not saved</th>}
          </tr>
        </thead>
        <tbody>
          {savedRows.map(([label, text], index) => (
            <tr key={label}>
              <th scope="row">{label}</th>
              <td>{text}</td>
              {compare && (
                <td>
                  {label === 'Usable classes' && proposal?.usableClasses.length === 0
                    ? 'See item editor'
                    : suggestedRows[index]?.[1]}
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </table>
      <h4>Mythic copies — quality rolls</h4>
      <p className="gear-hint">
        {profile
          ? 'The Mythic primary and extra stats below replace the regular copy’s stat bonuses; they are not added on top. Only the stats listed for a quality can roll.'
          : 'This item has no custom Mythic stat profile. Normal quality rules scale the regular copy’s positive stat bonuses and retain its other bonuses. Extra stats can roll only if a stat slot is free.'}
      </p>
      <p className="gear-hint">
        Quality percentages are among copies that already passed the boss’s named Mythic drop roll. They are
        separate from the boss’s drop chance.
        {compare && ' Existing quality odds stay unchanged when staging a suggestion.'}
      </p>
      <table className="gear-table">
        <thead>
          <tr>
            <th scope="col">Quality</th>
            <th scope="col">Primary stats</th>
            {compare && <th scope="col">Suggested primary stats</th>}
            <th scope="col">{kind === 'weapon' ? 'Weapon roll' : 'Base armor'}</th>
            <th scope="col">Extra stats</th>
          </tr>
        </thead>
        <tbody>
          {mythicQualityNames.map((name, index) => (
            <tr key={name}>
              <th scope="row">
                <button type="button" aria-pressed={quality === index} onClick={() => setQuality(index)}>
                  {name}
                </button>{' '}
                <span>{odds ? percentText(odds[index]) : 'Quality chance unavailable'}</span>
              </th>
              <td>
                {qualityPrimaryLines(display, index).map((line) => (
                  <div key={line}>{line}</div>
                ))}
              </td>
              {compare && (
                <td>{draft ? primaryStatsText(draft.profile.grades[index]) : 'No suggested profile'}</td>
              )}
              <td>{qualityRollText(profile, index, kind)}</td>
              <td>
                {qualityExtraLines(profile, index).map((line) => (
                  <div key={line}>{line}</div>
                ))}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      {kind === 'weapon' && (
        <p className="gear-hint">
          A range such as “5–6 dice × 7–8 sides” rolls the number of dice and the sides separately: for
          example, 5d7 or 6d8. Automatic weapon rolls use the game’s bounded formula.
        </p>
      )}
      <h4>{qualityName}: extra-stat paths</h4>
      {onEditBranches && (
        <button type="button" onClick={() => onEditBranches(quality)}>
          Edit {qualityName} branches
        </button>
      )}
      <GradePaths grade={profile?.grades[quality]} quality={quality} />
      {compare && draft && (
        <>
          <h4>Suggested {qualityName} extra-stat paths</h4>
          <GradePaths grade={draft.profile.grades[quality]} quality={quality} />
          <p className="gear-hint">
            This comparison is a preview. It changes no item, roll or approval. Use the workflow’s edit and
            save controls to make changes.
          </p>
        </>
      )}
    </section>
  );
}
