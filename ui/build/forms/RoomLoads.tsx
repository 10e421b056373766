import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { resets } from '../../session/builder/prototypeRequests';
import { roomLoadText, roomResets, roomResetsLine, type ResetRow } from './resetPlacement';
import './fields/fields.css';
import './roomForm.css';

export interface RoomLoadsProps {
  readonly client: BuilderClient;
  readonly room: number;
  /** The room's zone, whose reset list is read; a room of no known zone shows no loads. */
  readonly zone: number | undefined;
  /** Opens Zone commands at a line; without it the loads are listed without buttons. */
  readonly onOpenZoneCommand?: (zone: number, line: number) => void;
  readonly disabled?: boolean;
}

interface Read {
  readonly client: BuilderClient;
  readonly zone: number;
  readonly room: number;
  readonly rows: readonly ResetRow[];
  readonly error: string;
}

const READING = "Reading the zone's commands…";

/** What the zone's reset commands load into this room, each line a way into Zone commands. */
export function RoomLoads({ client, room, zone, onOpenZoneCommand, disabled = false }: RoomLoadsProps) {
  const headingId = useId();
  const [read, setRead] = useState<Read | null>(null);
  useEffect(() => {
    if (zone === undefined) return undefined;
    let current = true;
    resets(client, zone).then(
      ({ rows }) => {
        if (current) setRead({ client, zone, room, rows: roomResets(rows, room), error: '' });
      },
      (error: unknown) => {
        const message = error instanceof Error ? error.message : String(error);
        if (current) setRead({ client, zone, room, rows: [], error: message });
      },
    );
    return () => {
      current = false;
    };
  }, [client, zone, room]);
  if (zone === undefined) return null;

  // An answer read for another room, zone or connection is not this room's.
  const shown =
    read !== null && read.client === client && read.zone === zone && read.room === room ? read : null;
  const open = onOpenZoneCommand;
  return (
    <section className="form-section room-loads" aria-labelledby={headingId}>
      <h3 id={headingId}>This room&apos;s loads</h3>
      {open && (
        <div className="form-row">
          <button
            type="button"
            disabled={disabled}
            onClick={() => open(zone, roomResetsLine(shown?.rows ?? []))}
          >
            Edit this room&apos;s reset commands
          </button>
        </div>
      )}
      {shown === null && <p className="form-hint">{READING}</p>}
      {shown !== null && shown.error !== '' && <p className="form-error">{shown.error}</p>}
      {shown !== null && shown.rows.length > 0 && (
        <ul className="room-loads__rows">
          {shown.rows.map((row, index) => (
            <li key={`${row.n}:${index}`}>
              {open ? (
                <button type="button" disabled={disabled} onClick={() => open(zone, row.n)}>
                  {roomLoadText(row)}
                </button>
              ) : (
                roomLoadText(row)
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
