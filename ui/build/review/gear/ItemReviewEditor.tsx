import { useState } from 'react';
import { itemClasses } from './extraFlags';
import { draftItemDisplay, itemDisplayOf } from './gearDisplay';
import { GearReview } from './GearReview';
import { gearKindOf } from './gearReviewRows';
import type { BossReview } from '../reviewPage';
import { NumberInput } from '../../../components/NumberInput';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';
import { MythicProfileEditor } from '../../loot/MythicProfileEditor';
import { PERFECT } from '../../loot/mythicProfile';
import type { ObjectApply, ObjectRecord } from '../../model/prototypeRecord';
import './gear.css';

export interface ItemReviewEditorProps {
  readonly draft: ObjectRecord;
  readonly set: (patch: Partial<ObjectRecord>) => void;
  readonly meta: BuilderMeta;
  readonly review: Pick<BossReview, 'display'>;
  /** The quality "Adjust Mythic rolls" opens at. */
  readonly branchQuality?: number;
  /** The form waits while the editor loads, saves or waits for a refresh. */
  readonly disabled?: boolean;
}

/** The item slots the game keeps for stat bonuses. */
const APPLY_SLOTS = 6;
/** The stat "Add regular stat" starts a slot with. */
const NEW_STAT = 12;
const MAX_MIN_LEVEL = 39;

/** An item review's form: a preview of the draft, the regular stats and classes, and the Mythic rolls. */
export function ItemReviewEditor({
  draft,
  set,
  meta,
  review,
  branchQuality,
  disabled,
}: ItemReviewEditorProps) {
  const [quality, setQuality] = useState(branchQuality ?? PERFECT);
  const [rollsOpen, setRollsOpen] = useState(branchQuality !== undefined);
  const saved = itemDisplayOf(review.display);
  const preview = draftItemDisplay(draft, meta, saved);
  const kind = gearKindOf(preview.object.type);
  const used = draft.applies.filter((apply) => apply.stat !== 'NONE' && apply.stat !== '');
  const setApply = (slot: number, apply: ObjectApply) =>
    set({ applies: draft.applies.map((each) => (each.slot === slot ? apply : each)) });
  const freeSlot = Array.from({ length: APPLY_SLOTS }, (_, slot) => slot).find(
    (slot) => !used.some((apply) => apply.slot === slot),
  );
  const addStat = () => {
    if (freeSlot === undefined) return;
    const apply = { slot: freeSlot, stat: meta.apply[NEW_STAT] ?? 'MANA', by: 0 };
    const others = draft.applies.filter((each) => each.slot !== freeSlot);
    set({ applies: [...others, apply].sort((a, b) => a.slot - b.slot) });
  };
  const setValue = (index: number, value: number) =>
    set({ values: draft.values.map((each, at) => (at === index ? value : each)) });
  const classes = itemClasses.filter((each) => meta.extra.includes(each.flag));
  const mythicLocked = (draft.unavailableFields ?? []).includes('mythic_profile');
  return (
    <fieldset className="gear-editor" disabled={disabled} aria-label="Item draft">
      <details open>
        <summary>Draft preview</summary>
        <GearReview
          review={review}
          preview={preview}
          onEditBranches={(chosen) => {
            setQuality(chosen);
            setRollsOpen(true);
          }}
        />
      </details>
      <details open>
        <summary>Adjust regular stats and classes</summary>
        <div className="gear-row">
          <label>
            Minimum level{' '}
            <NumberInput
              min={0}
              max={MAX_MIN_LEVEL}
              value={draft.minlevel}
              onValueChange={(minlevel) => set({ minlevel: Math.min(MAX_MIN_LEVEL, Math.max(0, minlevel)) })}
            />
          </label>
          {kind === 'armor' && (
            <label>
              Base armor{' '}
              <NumberInput value={draft.values[0] ?? 0} onValueChange={(value) => setValue(0, value)} />
            </label>
          )}
          {(kind === 'weapon' || draft.type === 'INSTRUMENT') && (
            <>
              <label>
                Damage dice{' '}
                <NumberInput
                  min={1}
                  value={draft.values[1] ?? 1}
                  onValueChange={(value) => setValue(1, Math.max(1, value))}
                />
              </label>
              <label>
                Damage sides{' '}
                <NumberInput
                  min={1}
                  value={draft.values[2] ?? 1}
                  onValueChange={(value) => setValue(2, Math.max(1, value))}
                />
              </label>
            </>
          )}
        </div>
        {used.map((apply, index) => (
          <div key={apply.slot} className="gear-row">
            <label>
              Stat {index + 1}{' '}
              <select
                value={apply.stat}
                onChange={(event) => setApply(apply.slot, { ...apply, stat: event.target.value })}
              >
                {meta.apply.slice(1).map((stat) => (
                  <option key={stat} value={stat}>
                    {stat}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Stat {index + 1} amount{' '}
              <NumberInput
                min={-127}
                max={127}
                value={apply.by}
                onValueChange={(by) =>
                  setApply(apply.slot, { ...apply, by: Math.min(127, Math.max(-127, by)) })
                }
              />
            </label>
            <button
              type="button"
              onClick={() => setApply(apply.slot, { slot: apply.slot, stat: 'NONE', by: 0 })}
            >
              Remove stat
            </button>
          </div>
        ))}
        <button type="button" disabled={freeSlot === undefined} onClick={addStat}>
          Add regular stat
        </button>
        {classes.length > 0 && (
          <fieldset className="gear-row">
            <legend>Classes allowed to use it</legend>
            {classes.map((each) => (
              <label key={each.flag}>
                <input
                  type="checkbox"
                  checked={!draft.extra.includes(each.flag)}
                  onChange={(event) =>
                    set({
                      extra: event.target.checked
                        ? draft.extra.filter((flag) => flag !== each.flag)
                        : [...draft.extra, each.flag],
                    })
                  }
                />{' '}
                {each.name}
              </label>
            ))}
          </fieldset>
        )}
      </details>
      <details open={rollsOpen} onToggle={(event) => setRollsOpen(event.currentTarget.open)}>
        <summary>Adjust Mythic rolls</summary>
        {mythicLocked ? (
          <p className="gear-hint">
            Mythic rolls are unavailable in this game version. Existing settings are preserved.
          </p>
        ) : (
          <MythicProfileEditor
            item={draft}
            meta={meta}
            set={(mythic_profile) => set({ mythic_profile })}
            qualitySelection={{ quality, onQuality: setQuality }}
          />
        )}
      </details>
    </fieldset>
  );
}
