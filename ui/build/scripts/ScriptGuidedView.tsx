import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { list } from '../../session/builder/prototypeRequests';
import { PrototypePicker } from '../forms/PrototypePicker';
import type { ScriptFieldInfo } from './dgVariables';
import { GuidedEditor } from './guided/GuidedEditor';
import type { GuidedModel } from './guided/guidedModel';
import type { GuidedZoneRows } from './guided/GuidedStepFields';
import {
  scriptHostOf,
  type ScriptEventInfo,
  type TriggerAttachment,
  type TriggerRecord,
} from './triggerRecord';

export interface ScriptGuidedViewProps {
  readonly client: BuilderClient;
  readonly draft: TriggerRecord;
  readonly attachments: readonly TriggerAttachment[];
  readonly dirty: boolean;
  readonly busy: boolean;
  /** The target box: the room or prototype number the script goes on. */
  readonly target: string;
  /** The room the character stands in, offered for room scripts. */
  readonly here?: number;
  /** The model the cards edit, read from the draft's code. */
  readonly model: GuidedModel;
  readonly events: readonly ScriptEventInfo[];
  readonly fields: readonly ScriptFieldInfo[];
  /** What keeps the script from "Save and turn on", listed under the cards. */
  readonly problems: readonly string[];
  readonly onModel: (model: GuidedModel) => void;
  readonly onName: (name: string) => void;
  /** Starts the script over on another host. */
  readonly onHost: (host: number) => void;
  readonly onTarget: (target: string) => void;
  readonly onSaveAndTurnOn: () => void;
  readonly onTurnOff: () => void;
}

const hostChoices: Readonly<Record<number, string>> = {
  2: 'A room',
  0: 'A creature (mobile)',
  1: 'An item (object)',
};
/** Rooms first: most guided scripts are a room's. */
const hostOrder = [2, 0, 1];
const articles: Readonly<Record<number, string>> = { 0: 'a creature', 1: 'an item', 2: 'a room' };
const nouns: Readonly<Record<number, string>> = { 0: 'creature', 1: 'item', 2: 'room' };

/** The zone's objects and mobiles as [vnum, name], for the cards' pickers and card 4's, asked once per zone. */
function useZoneRows(client: BuilderClient, zone: number): GuidedZoneRows {
  const [rows, setRows] = useState<GuidedZoneRows>({ zone: null, objects: [], mobiles: [] });
  useEffect(() => {
    let shown = true;
    const named = async (kind: 'obj' | 'mob') =>
      (await list(client, kind, zone).catch(() => [])).map(
        ([vnum, name]) => [Number(vnum), String(name)] as const,
      );
    void Promise.all([named('obj'), named('mob')]).then(
      ([objects, mobiles]) => shown && setRows({ zone, objects, mobiles }),
    );
    return () => {
      shown = false;
    };
  }, [client, zone]);
  return rows.zone === zone ? rows : { zone, objects: [], mobiles: [] };
}

/** The guided view: a name, the kind of host, the guided cards, and card 4 that saves, attaches and turns on. */
export function ScriptGuidedView(props: ScriptGuidedViewProps) {
  const { draft, busy, dirty, attachments } = props;
  const id = useId();
  const saved = draft.draft_revision > 0;
  const zoneRows = useZoneRows(props.client, draft.zone);
  const targetNumber = /^\d+$/.test(props.target) ? Number(props.target) : null;
  const running =
    draft.active_revision <= 0
      ? '○ Turned off'
      : draft.active_revision === draft.draft_revision
        ? '✓ Turned on'
        : '✓ On (older version running)';
  return (
    <div className="scripts-guided">
      <div className="scripts-fields">
        <label htmlFor={`${id}-name`}>Script name</label>
        <input
          id={`${id}-name`}
          maxLength={127}
          placeholder="Treasure chest appears"
          value={draft.name}
          disabled={busy}
          onChange={(e) => props.onName(e.target.value)}
        />
      </div>
      <fieldset className="scripts-hosts" disabled={busy || saved}>
        <legend>This script belongs to</legend>
        {hostOrder.map((host) => (
          <label key={host}>
            <input
              type="radio"
              name={`${id}-host`}
              checked={draft.host === host}
              onChange={() => props.onHost(host)}
            />
            {hostChoices[host]}
          </label>
        ))}
        {saved && <span className="form-hint">Fixed once saved.</span>}
      </fieldset>
      <GuidedEditor
        host={scriptHostOf(draft.host).kind}
        model={props.model}
        onChange={props.onModel}
        events={props.events}
        fields={props.fields}
        rows={zoneRows}
        problems={props.problems}
        disabled={busy}
      />
      <section className="guided-card" aria-labelledby={`${id}-card`}>
        <h3 className="guided-card__title" id={`${id}-card`}>
          <span className="guided-card__badge" aria-hidden="true">
            4
          </span>
          {`Put it on ${articles[draft.host]} and turn it on`}
        </h3>
        {draft.host === 2 ? (
          <div className="scripts-row">
            <label htmlFor={`${id}-room`}>Room number</label>
            <input
              id={`${id}-room`}
              type="number"
              min={1}
              value={props.target}
              disabled={busy}
              onChange={(e) => props.onTarget(e.target.value.replace(/\D/g, ''))}
            />
            {props.here !== undefined && (
              <button type="button" disabled={busy} onClick={() => props.onTarget(String(props.here))}>
                The room I&apos;m in (#{props.here})
              </button>
            )}
          </div>
        ) : (
          <PrototypePicker
            kind={draft.host === 1 ? 'item' : 'mob'}
            label={draft.host === 1 ? 'Item it runs on' : 'Creature it runs on'}
            value={targetNumber}
            zone={draft.zone}
            fallback={draft.host === 1 ? zoneRows.objects : zoneRows.mobiles}
            disabled={busy}
            onPick={(vnum) => props.onTarget(String(vnum))}
          />
        )}
        <ul className="scripts-marks">
          <li>{saved ? `✓ Saved${dirty ? ' (changes not saved)' : ''}` : '○ Not saved yet'}</li>
          <li>
            {attachments.length > 0
              ? `✓ On ${attachments.map((attachment) => `#${attachment.target}`).join(', ')}`
              : '○ Not on anything yet'}
          </li>
          <li>{running}</li>
        </ul>
        <div className="scripts-row">
          <button type="button" className="primary" disabled={busy} onClick={props.onSaveAndTurnOn}>
            Save and turn on
          </button>
          {draft.active_revision > 0 && (
            <button type="button" disabled={busy || dirty} onClick={props.onTurnOff}>
              Turn off
            </button>
          )}
        </div>
        <p className="form-hint">
          Saves your changes, puts the script on that {nouns[draft.host]}, and turns it on. Test it in the
          game right away.
        </p>
      </section>
    </div>
  );
}
