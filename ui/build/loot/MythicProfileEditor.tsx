import { useId, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { NumberInput } from '../../components/NumberInput';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import type { ObjectRecord } from '../model/prototypeRecord';
import { withGrade, type BranchDraft, type BranchHistory } from './mythicBranches';
import {
  copyMythicGrade,
  defaultMythicGrade,
  defaultMythicProfile,
  distinctCoreStats,
  extraStatOdds,
  formatMythicPercent,
  isMythicProfileShape,
  mythicQualityNames,
  mythicQualityPercents,
  PERFECT,
  perfectChances,
  SUPERIOR,
  validateMythicProfile,
  type MythicGrade,
  type MythicProfile,
} from './mythicProfile';
import { PairedStatsEditor } from './PairedStatsEditor';
import { QualityOdds } from './QualityOdds';
import type { RandomSource } from './randomBranch';
import { RandomizeBranchPanel } from './RandomizeBranchPanel';
import { AddBranchChoice } from './StatChoice';
import { StatRollTable } from './StatRollTable';
import './mythic.css';

export interface MythicProfileEditorProps {
  /** The object draft the profile belongs to. */
  readonly item: ObjectRecord;
  /** Replaces the draft's profile; null leaves the item to the game's own formula. */
  readonly set: (profile: MythicProfile | null) => void;
  readonly meta: BuilderMeta;
  /** The quality shown, when the caller chooses it. */
  readonly qualitySelection?: { readonly quality: number; readonly onQuality: (quality: number) => void };
  /** Where random branches come from; tests hand in a fixed source. */
  readonly random?: RandomSource;
}

const odds = ['none', 'one', 'two', 'three'];
const CERTAIN = 1000;

/** "<x.x>% none · <x.x>% one …" for the counts a copy can reach, leaving out those that cannot happen. */
function oddsText(grade: MythicGrade, perfect: boolean): string {
  const freeSlots = 4 - grade.stats.filter(([stat, , , chance]) => stat !== 0 && chance >= CERTAIN).length;
  const chances = perfect
    ? { ...grade, bonusChance: CERTAIN, more: [CERTAIN, CERTAIN] as [number, number] }
    : grade;
  return extraStatOdds(chances, freeSlots)
    .map((percent, count) => ({ percent, count }))
    .filter(({ percent, count }) => count <= freeSlots && percent > 0)
    .map(({ percent, count }) => `${percent.toFixed(1)}% ${odds[count]}`)
    .join(' · ');
}

function eligibilityLine(item: ObjectRecord): string {
  if (item.mythic_omitted)
    return 'This profile is too large for the client reply; edit it with oedit in game.';
  if (item.mythic_eligible)
    return "No profile uses the game's original formula. These settings only affect forged copies of this item; ordinary copies stay unchanged.";
  return 'To enable this, choose a wearable item type and give it a positive stat bonus, then save it.';
}

/**
 * The named Mythic profile of an object draft: whether it has one, the odds of its six qualities and, per
 * quality, its stat rolls, additional stats or paired branches, and dice or armor. It only hands changes to
 * `set`; the save paths check the profile and send it.
 */
export function MythicProfileEditor({ item, set, meta, qualitySelection, random }: MythicProfileEditorProps) {
  const [ownQuality, setOwnQuality] = useState(0);
  const [branchIndex, setBranchIndex] = useState(0);
  const [copyTargets, setCopyTargets] = useState<number[] | null>(null);
  const [history] = useState<BranchHistory>(() => new Map());
  const captionId = useId();
  const quality = qualitySelection?.quality ?? ownQuality;
  const chooseQuality = (next: number) => {
    setBranchIndex(0);
    if (qualitySelection) qualitySelection.onQuality(next);
    else setOwnQuality(next);
  };

  const profile = item.mythic_profile;
  const shaped = isMythicProfileShape(profile);
  const paired = shaped && profile.grades.some((grade) => grade.linkedBranches);
  const linked = meta.mythic_linked === true;
  const batch = meta.mythic_linked_batch === true;
  const readOnly = paired && !linked;
  const names = meta.apply;
  const percents = mythicQualityPercents(meta, shaped ? profile.weights : undefined);
  const qualityName = mythicQualityNames[quality];

  const header = (
    <>
      <h3 id={captionId}>Named Mythic forged copies</h3>
      <label>
        <input
          type="checkbox"
          checked={profile !== null || item.mythic_omitted === true}
          disabled={!item.mythic_eligible || item.mythic_omitted === true || readOnly}
          onChange={(event) => set(event.target.checked ? defaultMythicProfile(item, meta) : null)}
        />{' '}
        {"Customize this item's six quality rolls"}
      </label>
      <p className="mythic-note">{eligibilityLine(item)}</p>
    </>
  );
  if (!profile || item.mythic_omitted)
    return (
      <section className="mythic-editor" aria-labelledby={captionId}>
        {header}
        {!item.mythic_omitted && (
          <ul aria-label="Default quality odds">
            {mythicQualityNames.map((name, index) => (
              <li key={name}>
                {name} {formatMythicPercent(percents[index])}
              </li>
            ))}
          </ul>
        )}
      </section>
    );

  // A profile the game sent in a shape the fields cannot show is explained, never drawn half.
  if (!shaped)
    return (
      <section className="mythic-editor" aria-labelledby={captionId}>
        {header}
        <p className="mythic-error">
          {validateMythicProfile(profile) ?? 'This Mythic profile cannot be shown.'}
        </p>
      </section>
    );

  const grade = profile.grades[quality];
  const perfect = quality === PERFECT;
  const setGrade = (next: MythicGrade) => set(withGrade(profile, quality, next));
  const draft: BranchDraft = {
    profile,
    quality,
    catalog: meta.mythic_branch_ranges,
    batch,
    history,
    update: set,
  };
  const problem = validateMythicProfile(profile);
  const copyBlocked = paired && !batch;
  const chance = (value: number | undefined, change: (perMille: number) => MythicGrade, label: string) => (
    <label>
      {label}
      <NumberInput
        min={0}
        max={100}
        step={0.1}
        disabled={perfect}
        value={perfect ? 100 : (value ?? 0) / 10}
        onValueChange={(next) => setGrade(change(Math.round(next * 10)))}
      />
    </label>
  );
  const more = grade.more ?? [0, 0];
  const poolSum = grade.bonus.reduce((sum, [stat, , , weight]) => (stat === 0 ? sum : sum + weight), 0);
  const diceName = item.type === 'INSTRUMENT' ? 'Instrument dice' : 'Weapon dice';
  const dice = (slot: number, label: string) => (
    <label>
      {label}
      <NumberInput
        min={0}
        max={100}
        value={grade.dice[slot]}
        onValueChange={(next) =>
          setGrade({
            ...grade,
            dice: grade.dice.map((each, at) =>
              at === slot ? Math.round(next) : each,
            ) as MythicGrade['dice'],
          })
        }
      />
    </label>
  );
  const armor = (slot: number, label: string) => (
    <label>
      {label}
      <NumberInput
        aria-label={`Armor value ${label}`}
        min={-500}
        max={500}
        value={grade.armor[slot]}
        onValueChange={(next) =>
          setGrade({
            ...grade,
            armor: grade.armor.map((each, at) =>
              at === slot ? Math.round(next) : each,
            ) as MythicGrade['armor'],
          })
        }
      />
    </label>
  );

  return (
    <section className="mythic-editor" aria-labelledby={captionId}>
      {header}
      {readOnly && (
        <p className="mythic-note">
          Update the server to edit this paired Mythic profile. You can still inspect every quality below.
        </p>
      )}
      <fieldset disabled={readOnly}>
        <QualityOdds
          key={item.vnum}
          weights={profile.weights}
          meta={meta}
          onWeights={(weights) => set({ ...profile, weights })}
        />
      </fieldset>
      <div className="mythic-tabs" role="tablist" aria-label="Qualities">
        {mythicQualityNames.map((name, index) => (
          <button
            key={name}
            type="button"
            role="tab"
            aria-selected={index === quality}
            onClick={() => chooseQuality(index)}
          >
            {name} {formatMythicPercent(percents[index])}
          </button>
        ))}
      </div>
      <div role="tabpanel" aria-label={qualityName}>
        <fieldset disabled={readOnly}>
          <div className="mythic-row">
            <button
              type="button"
              disabled={copyBlocked}
              onClick={() => setCopyTargets(mythicQualityNames.map((_, at) => at))}
            >
              Copy entire quality to all qualities
            </button>
            {!perfect && (
              <button
                type="button"
                disabled={copyBlocked}
                onClick={() =>
                  setCopyTargets(mythicQualityNames.map((_, at) => at).filter((at) => at > quality))
                }
              >
                Copy entire quality to higher tiers
              </button>
            )}
            <button type="button" onClick={() => setGrade(defaultMythicGrade(item, meta, quality))}>
              Reset this quality
            </button>
          </div>

          {grade.linkedBranches ? (
            <PairedStatsEditor
              grade={grade}
              applyNames={names}
              editable={linked}
              onChange={setGrade}
              draft={draft}
              selected={branchIndex}
              onSelect={setBranchIndex}
            />
          ) : (
            <section className="mythic-section" aria-label="Additional stats">
              {linked && (
                <AddBranchChoice
                  grade={grade}
                  names={names}
                  draft={draft}
                  onAdd={(next) => {
                    setGrade(next);
                    setBranchIndex(0);
                  }}
                />
              )}
              <div className="mythic-row">
                {chance(
                  grade.bonusChance,
                  (bonusChance) => ({ ...grade, bonusChance }),
                  'Additional stat chance %',
                )}
                {chance(more[0], (value) => ({ ...grade, more: [value, more[1]] }), '2nd additional stat %')}
                {chance(more[1], (value) => ({ ...grade, more: [more[0], value] }), '3rd additional stat %')}
              </div>
              {perfect && (
                <p className="mythic-note">
                  Perfect guarantees four distinct stats. Its third and fourth chances are fixed at 100%.
                </p>
              )}
              <p>{oddsText(grade, perfect)}</p>
              <p className="mythic-note">
                The 2nd is rolled only when the 1st lands, and the 3rd only when the 2nd lands. A copy never
                has more than four stats.
              </p>
              <p className="mythic-note">
                One choice is picked by weight when the bonus chance succeeds and a stat slot is free. A
                duplicate main stat is skipped.
              </p>
              <h4>Possible additional stats</h4>
              <StatRollTable
                rolls={grade.bonus}
                names={names}
                rowName={(n) => `Choice ${n}`}
                valueName="Relative weight"
                pickedValue={1}
                note={([, , , weight]) =>
                  `${(poolSum > 0 ? (weight * 100) / poolSum : 0).toFixed(1)}% of the pool`
                }
                onChange={(bonus) => setGrade({ ...grade, bonus })}
              />
            </section>
          )}
          {linked && quality >= SUPERIOR && (
            <RandomizeBranchPanel
              key={`${quality}:${grade.linkedBranches ? branchIndex : 'new'}`}
              draft={draft}
              names={names}
              selected={grade.linkedBranches ? branchIndex : null}
              onSelect={setBranchIndex}
              random={random}
            />
          )}

          <section className="mythic-section" aria-label="Original stat rolls">
            <h4>Original stat rolls</h4>
            <p className="mythic-note">Each slot rolls independently; 100% keeps it on every forged copy.</p>
            <StatRollTable
              rolls={grade.stats}
              names={names}
              rowName={(n) => `Stat ${n}`}
              valueName="Chance %"
              pickedValue={CERTAIN}
              lockedPercent={perfect ? 100 : undefined}
              onChange={(stats) =>
                setGrade(
                  perfect
                    ? { ...grade, stats, ...perfectChances(distinctCoreStats({ stats })) }
                    : { ...grade, stats },
                )
              }
            />
          </section>

          {(item.type === 'WEAPON' || item.type === 'INSTRUMENT') && (
            <section className="mythic-section" aria-label={diceName}>
              <h4>{diceName}</h4>
              <p className="mythic-note">Zero dice count uses the normal bounded Mythic dice formula.</p>
              <div className="mythic-row">
                {dice(0, 'Dice count min')}
                {dice(1, 'Dice count max')}
                {dice(2, 'Dice sides min')}
                {dice(3, 'Dice sides max')}
              </div>
            </section>
          )}
          {item.type === 'ARMOR' && (
            <section className="mythic-section" aria-label="Armor value">
              <h4>Armor value</h4>
              <div className="mythic-row">
                {armor(0, 'Minimum')}
                {armor(1, 'Maximum')}
              </div>
            </section>
          )}
        </fieldset>
        {problem && (
          <p className="mythic-error" role="status">
            {problem}
          </p>
        )}
      </div>
      {copyTargets && (
        <ConfirmDialog
          title="Replace entire quality settings?"
          yes="Replace quality settings"
          onYes={() => {
            set(copyMythicGrade(profile, quality, copyTargets));
            setCopyTargets(null);
          }}
          onNo={() => setCopyTargets(null)}
        >
          <p>
            This copies core stats, extra chances, branches, dice and armor from {qualityName} to{' '}
            {copyTargets.length === mythicQualityNames.length
              ? 'every other quality'
              : 'every higher quality'}
            . Perfect keeps its guaranteed rolls. Paired grades retain their own inactive flat pools.
          </p>
        </ConfirmDialog>
      )}
    </section>
  );
}
