import { useEffect, useId, useState, type ReactNode } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { list } from '../../session/builder/prototypeRequests';
import { PrototypePicker } from '../forms/PrototypePicker';
import { scriptHostOf, scriptHosts, type TriggerAttachment, type TriggerRecord } from './triggerRecord';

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
  /** The guided cards of the script's model. */
  readonly cards: ReactNode;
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
const articles: Readonly<Record<number, string>> = { 0: 'a creature', 1: 'an item', 2: 'a room' };
const nouns: Readonly<Record<number, string>> = { 0: 'creature', 1: 'item', 2: 'room' };

/** The zone's mobiles or objects as [vnum, name], for the picker of card 4. */
function useZoneRows(client: BuilderClient, host: number, zone: number) {
  const [rows, setRows] = useState<{ key: string; rows: readonly (readonly [number, string])[] }>({ key: '', rows: [] });
  const key = `${host}:${zone}`;
  useEffect(() => {
    if (host === 2) return;
    let shown = true;
    list(client, scriptHostOf(host).kind, zone).then(
      (found) => shown && setRows({ key, rows: found.map(([vnum, name]) => [Number(vnum), String(name)] as const) }),
      () => shown && setRows({ key, rows: [] }),
    );
    return () => {
      shown = false;
    };
  }, [client, host, zone, key]);
  return rows.key === key ? rows.rows : [];
}

/** The guided view: a name, the kind of host, the guided cards, and card 4 that saves, attaches and turns on. */
export function ScriptGuidedView(props: ScriptGuidedViewProps) {
  const { draft, busy, dirty, attachments } = props;
  const id = useId();
  const saved = draft.draft_revision > 0;
  const zoneRows = useZoneRows(props.client, draft.host, draft.zone);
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
        {scriptHosts
          .slice()
          .reverse()
          .map((host) => (
            <label key={host.host}>
              <input
                type="radio"
                name={`${id}-host`}
                checked={draft.host === host.host}
                onChange={() => props.onHost(host.host)}
              />
              {hostChoices[host.host]}
            </label>
          ))}
        {saved && <span className="form-hint">Fixed once saved.</span>}
      </fieldset>
      {props.cards}
      <section className="scripts-card" aria-labelledby={`${id}-card`}>
        <h3 id={`${id}-card`}>
          <span className="scripts-card__badge" aria-hidden="true">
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
            fallback={zoneRows}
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
          Saves your changes, puts the script on that {nouns[draft.host]}, and turns it on. Test it in the game right
          away.
        </p>
      </section>
    </div>
  );
}
