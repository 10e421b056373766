import { Fragment, useEffect, useId, useMemo, useRef, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import type { BuilderClient } from '../../session/builder/builderClient';
import { resets, type BuilderMeta } from '../../session/builder/prototypeRequests';
import type { ResetRow } from '../forms/resetPlacement';
import { AddCommandForm } from './AddCommandForm';
import { ResetLine } from './ResetLine';
import {
  addAfterLine,
  commandsTitle,
  editorRowOf,
  listNote,
  narrowButtonText,
  newAddForm,
  shownLines,
  zoneSummary,
  type AddStart,
} from './resetListView';
import {
  addOperation,
  deleteMobQuestion,
  deleteOperation,
  RESET_ZONE_NOW,
  resetZoneQuestion,
  runResetOperation,
  shownZoneName,
  type AddForm,
  type ResetOperation,
} from './resetOperations';
import { WearFlagCache } from './wearPositions';
import { zoneRowOf, type ZoneRow } from './zoneRow';
import { ZoneMapInfoEditor } from './ZoneMapInfoEditor';
import { ZoneSettingsEditor } from './ZoneSettingsEditor';
import '../forms/fields/fields.css';
import './zoneCommands.css';

/**
 * Props of the zone reset-command editor. The Build window mounts it in place of the form column:
 *
 * ```tsx
 * <ZoneCommandsEditor client={client} zone={zone} meta={meta} room={request.room} focusLine={request.line}
 *   onRoom={(room) => narrow(room)} onOpenRoom={(vnum) => openRoom(vnum)} onBusy={setViewBusy} />
 * ```
 */
export interface ZoneCommandsEditorProps {
  readonly client: BuilderClient;
  /** The zone whose reset commands are shown. */
  readonly zone: number;
  /** The game's catalogues: `dirs`, `slots`, `forge_themes`, and `zone_map` for the world-map information editor. */
  readonly meta: BuilderMeta;
  /** The room the list is narrowed to, or null for the whole zone. */
  readonly room: number | null;
  /** A line to scroll to the middle of the view once it is read. */
  readonly focusLine?: number;
  /** Narrows the list to a room, or widens it to the whole zone with null; the window keeps the filter. */
  readonly onRoom: (room: number | null) => void;
  /** Opens a room of a line for editing. */
  readonly onOpenRoom: (vnum: number) => void;
  /** Whether a change is being sent: the window holds its navigation meanwhile. */
  readonly onBusy?: (busy: boolean) => void;
}

interface ReadList {
  readonly head: ZoneRow | null;
  readonly rows: readonly ResetRow[];
}

type Question = { kind: 'reset' } | { kind: 'delete'; line: number; text: string };

const READING = "Reading the zone's commands…";

const textsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((each): each is string => typeof each === 'string') : [];

/**
 * A zone's reset commands, which the game runs top to bottom at every reset: each line edited in place, added,
 * moved and deleted with one request, the whole list read back after every change. Nothing is kept here but
 * what was last read.
 */
export function ZoneCommandsEditor(props: ZoneCommandsEditorProps) {
  // A new client or zone starts from nothing: what was read, said or half-added belongs to the old one.
  return <ZoneCommands key={`${clientNumber(props.client)}:${props.zone}`} {...props} />;
}

const clientNumbers = new WeakMap<BuilderClient, number>();
let clientsSeen = 0;

/** A number per builder client, so that each client's editor is a fresh one. */
function clientNumber(client: BuilderClient): number {
  const known = clientNumbers.get(client);
  if (known !== undefined) return known;
  clientsSeen += 1;
  clientNumbers.set(client, clientsSeen);
  return clientsSeen;
}

function ZoneCommands({
  client,
  zone,
  meta,
  room,
  focusLine,
  onRoom,
  onOpenRoom,
  onBusy,
}: ZoneCommandsEditorProps) {
  const titleId = useId();
  const [read, setRead] = useState<ReadList | null>(null);
  const [readError, setReadError] = useState('');
  const [generation, setGeneration] = useState(0);
  const [status, setStatus] = useState('');
  // The change being sent, if any: every control waits for it, and the add form says when it is its own.
  const [sending, setSending] = useState<ResetOperation | null>(null);
  const busy = sending !== null;
  const [find, setFind] = useState('');
  // The room field follows a filter given from outside, and keeps what the builder types until then.
  const [roomTyped, setRoomTyped] = useState<{ over: number | null; text: string } | null>(null);
  const roomText =
    roomTyped !== null && roomTyped.over === room ? roomTyped.text : room === null ? '' : String(room);
  const [adding, setAdding] = useState<AddForm | null>(null);
  const [question, setQuestion] = useState<Question | null>(null);
  const running = useRef(false);
  const listRef = useRef<HTMLOListElement>(null);

  useEffect(() => {
    let current = true;
    resets(client, zone).then(
      ({ head, rows }) => {
        if (!current) return;
        const list = rows.map(editorRowOf).filter((row): row is ResetRow => row !== undefined);
        setRead({ head: zoneRowOf(head) ?? null, rows: list });
        setReadError('');
      },
      (error: unknown) => {
        if (current) setReadError(error instanceof Error ? error.message : String(error));
      },
    );
    return () => {
      current = false;
    };
  }, [client, zone, generation]);

  // The window holds its navigation while a change runs, and lets go when it ends or the editor closes.
  useEffect(() => {
    if (!busy || !onBusy) return undefined;
    onBusy(true);
    return () => onBusy(false);
  }, [busy, onBusy]);

  const shown = read;
  const rows = useMemo(() => shown?.rows ?? [], [shown]);
  // Wear flags are shared while the client, zone and list stay the same.
  const cache = useMemo(() => new WearFlagCache(client), [client, zone, rows]); // eslint-disable-line react-hooks/exhaustive-deps

  // The focus line is scrolled to once, when it is first read; later rereads leave the builder's place alone.
  const scrolledTo = useRef('');
  useEffect(() => {
    const place = `${zone}:${focusLine}`;
    if (focusLine === undefined || shown === null || scrolledTo.current === place) return;
    const line = listRef.current?.querySelector<HTMLElement>(`[data-line="${focusLine}"]`);
    if (!line) return;
    scrolledTo.current = place;
    line.scrollIntoView?.({ block: 'center' });
  }, [zone, focusLine, shown]);

  const change = async (operation: ResetOperation, after?: () => void) => {
    if (running.current) return;
    running.current = true;
    setSending(operation);
    const outcome = await runResetOperation(client, zone, operation);
    setStatus(outcome.text);
    if (outcome.ok) after?.();
    running.current = false;
    setSending(null);
    setGeneration((count) => count + 1);
  };

  const filtered = room !== null;
  const lines = shownLines(rows, room, find);
  const head = shown?.head ?? null;
  const dirs = textsOf(meta.dirs);
  const slots = textsOf(meta.slots);
  const openAdd = (start: AddStart) => setAdding(newAddForm({ ...start, room: start.room ?? room }));
  const addAfter = addAfterLine(rows, lines, filtered);
  const narrow = () => {
    if (/^\d+$/.test(roomText)) onRoom(Number(roomText));
  };
  const deleteLine = (row: ResetRow) => {
    const text = deleteMobQuestion(rows, row.n);
    if (text) setQuestion({ kind: 'delete', line: row.n, text });
    else void change(deleteOperation(row.n));
  };
  const addForm = adding && (
    <li className="reset-add-place">
      <AddCommandForm
        form={adding}
        dirs={dirs}
        slots={slots}
        cache={cache}
        adding={sending?.params.op === 'add'}
        disabled={busy}
        onChange={setAdding}
        onAdd={() => void change(addOperation(adding), () => setAdding(null))}
        onCancel={() => setAdding(null)}
      />
    </li>
  );
  const formShownAt = adding && lines.some(({ row }) => row.n === adding.after) ? adding.after : null;

  return (
    <section className="zone-commands" aria-labelledby={titleId}>
      <div className="zone-commands__head">
        <h3 id={titleId}>{commandsTitle(room)}</h3>
        {filtered && (
          <button type="button" disabled={busy} onClick={() => onRoom(null)}>
            Edit full zone resets (zedit all)
          </button>
        )}
        <input
          type="search"
          className="zone-commands__find"
          placeholder="Find by name or number"
          aria-label="Find a command"
          value={find}
          onChange={(event) => setFind(event.target.value)}
        />
        {head && (
          <>
            <button type="button" disabled={busy} onClick={() => setQuestion({ kind: 'reset' })}>
              Reset zone now (zreset)
            </button>
            <button type="button" disabled={busy} onClick={() => openAdd({ kind: 'door', after: addAfter })}>
              + Door state reset (D)
            </button>
            <button type="button" disabled={busy} onClick={() => openAdd({ kind: 'mob', after: addAfter })}>
              Add a command
            </button>
          </>
        )}
      </div>
      <p className="zone-commands__status" role="status">
        {status}
      </p>
      <div className="form-row zone-commands__filter">
        <label className="zone-settings__pair">
          <span>Filter by room #</span>
          <input
            type="text"
            inputMode="numeric"
            className="zone-commands__room"
            value={roomText}
            onChange={(event) => setRoomTyped({ over: room, text: event.target.value.replace(/\D/g, '') })}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              narrow();
            }}
          />
        </label>
        <button type="button" disabled={!/^\d+$/.test(roomText)} onClick={narrow}>
          {narrowButtonText(roomText)}
        </button>
        <button type="button" disabled={!filtered} onClick={() => onRoom(null)}>
          Show whole zone
        </button>
      </div>
      {shown === null ? (
        <p className={readError ? 'form-error' : 'form-hint'}>{readError || READING}</p>
      ) : (
        <>
          {head && filtered && (
            <ul className="zone-commands__summary">
              {zoneSummary(zone, head).map((line) => (
                <li key={line}>{line}</li>
              ))}
            </ul>
          )}
          {head && !filtered && (
            <ZoneSettingsEditor
              head={head}
              zone={zone}
              meta={meta}
              disabled={busy}
              apply={(operation) => void change(operation)}
            />
          )}
          {head && !filtered && meta.zone_map === true && (
            <ZoneMapInfoEditor client={client} zone={zone} zoneName={shownZoneName(head.name)} />
          )}
          <p className="form-hint zone-commands__note">{listNote(lines.length, rows.length, filtered)}</p>
          <ol className="zone-commands__list" ref={listRef}>
            {adding && adding.after === 0 && addForm}
            {lines.map(({ row, indented }) => (
              <Fragment key={row.n}>
                <ResetLine
                  row={row}
                  indented={indented}
                  count={rows.length}
                  dirs={dirs}
                  slots={slots}
                  cache={cache}
                  disabled={busy}
                  onChange={(operation) => void change(operation)}
                  onDelete={deleteLine}
                  onAdd={openAdd}
                  onRoom={onRoom}
                  onOpenRoom={onOpenRoom}
                />
                {formShownAt === row.n && addForm}
              </Fragment>
            ))}
            {adding && adding.after !== 0 && formShownAt === null && addForm}
          </ol>
        </>
      )}
      {question?.kind === 'reset' && (
        <ConfirmDialog
          title="Reset zone now?"
          yes="Reset zone now"
          danger
          onNo={() => setQuestion(null)}
          onYes={() => {
            setQuestion(null);
            void change(RESET_ZONE_NOW);
          }}
        >
          <p>{resetZoneQuestion(zone, head?.name ?? '')}</p>
        </ConfirmDialog>
      )}
      {question?.kind === 'delete' && (
        <ConfirmDialog
          title={`Delete line ${question.line}?`}
          yes="Delete this mob line"
          danger
          onNo={() => setQuestion(null)}
          onYes={() => {
            setQuestion(null);
            void change(deleteOperation(question.line));
          }}
        >
          <p>{question.text}</p>
        </ConfirmDialog>
      )}
    </section>
  );
}
