import { useEffect, useId, useState } from 'react';
import { mobLoads } from '../../session/builder/prototypeRequests';
import type { MobRecord } from '../model/prototypeRecord';
import type { FormProps } from './formProps';
import { mobItemParts, mobResetParts, type MobReset } from './loadTexts';
import { mobResets } from './mobResets';
import './fields/fields.css';
import './mobForm.css';

export interface MobLoadsPanelProps extends Pick<
  FormProps<MobRecord>,
  'client' | 'disabled' | 'onOpenPrototype' | 'onOpenZoneCommand'
> {
  /** The mobile whose spawns are listed. */
  readonly vnum: number;
}

type Reading =
  | { readonly vnum: number; readonly resets: readonly MobReset[] }
  | { readonly vnum: number; readonly error: string };

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * "Where this mob loads": the zone commands that spawn the mobile, the room each puts it in and what it is
 * given or equipped with there. The game is asked once per mobile; an answer for a mobile no longer shown
 * is dropped.
 */
export function MobLoadsPanel({
  vnum,
  client,
  disabled,
  onOpenPrototype,
  onOpenZoneCommand,
}: MobLoadsPanelProps) {
  const headingId = useId();
  const [reading, setReading] = useState<Reading | null>(null);

  useEffect(() => {
    let shown = true;
    mobLoads(client, vnum).then(
      ({ resets }) => shown && setReading({ vnum, resets: mobResets(resets) }),
      (error: unknown) => shown && setReading({ vnum, error: messageOf(error) }),
    );
    return () => {
      shown = false;
    };
  }, [client, vnum]);

  const zoneCommand = (zone: number, line: number, text: string, commandDisabled = false) =>
    onOpenZoneCommand ? (
      <button
        type="button"
        className="mob-form__link"
        disabled={disabled || commandDisabled}
        onClick={() => onOpenZoneCommand(zone, line)}
      >
        {text}
      </button>
    ) : (
      <span>{text}</span>
    );

  const spawnLine = (reset: MobReset) => {
    const { command, room, limits } = mobResetParts(reset);
    return (
      <li key={`${reset.zone}:${reset.line}`}>
        <p>
          {zoneCommand(reset.zone, reset.line, command.text, command.disabled)}
          {' · '}
          {room === undefined || reset.room == null ? (
            'Room unavailable'
          ) : (
            <button
              type="button"
              className="mob-form__link"
              title="Edit this room"
              disabled={disabled}
              onClick={() => onOpenPrototype('room', reset.room as number)}
            >
              {room}
            </button>
          )}
          {limits}
        </p>
        {(reset.items ?? []).map((item) => {
          const parts = mobItemParts(item);
          return (
            <p key={item.line} className="mob-loads__item">
              {parts.how}{' '}
              <button
                type="button"
                className="mob-form__link"
                title="Edit this object"
                disabled={disabled}
                onClick={() => onOpenPrototype('obj', item.vnum)}
              >
                {parts.item}
              </button>
              {parts.odds} {zoneCommand(reset.zone, item.line, parts.line, command.disabled)}
            </p>
          );
        })}
      </li>
    );
  };

  const current = reading?.vnum === vnum ? reading : null;
  return (
    <section className="form-section mob-loads" aria-labelledby={headingId}>
      <h3 id={headingId}>Where this mob loads</h3>
      {current === null && <p className="form-hint">Reading spawn locations…</p>}
      {current !== null && 'error' in current && <p className="form-error">{current.error}</p>}
      {current !== null && 'resets' in current && current.resets.length === 0 && <p>No room spawn resets.</p>}
      {current !== null && 'resets' in current && current.resets.length > 0 && (
        <ul className="mob-loads__list">{current.resets.map(spawnLine)}</ul>
      )}
    </section>
  );
}
