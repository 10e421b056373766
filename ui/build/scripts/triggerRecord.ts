/**
 * The game's script records as the scripts tab holds them, read defensively from the game's packages: a field
 * missing or of the wrong type becomes its empty value, never an exception.
 */
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import type { ScriptFieldInfo } from './dgVariables';

/** One game script: the record "Builder.Trig.Get" sends, its source joined from its parts. */
export interface TriggerRecord {
  readonly vnum: number;
  readonly zone: number;
  /** At most 127 characters. */
  readonly name: string;
  /** 0 mobile, 1 object, 2 room. */
  readonly host: number;
  /** The event bit set; the bits come from the game's catalog. */
  readonly events: number;
  /** Chance, game hour or bribe amount, as the events read it. */
  readonly numeric: number;
  /** The matching word or phrase; at most 1,023 characters. */
  readonly argument: string;
  readonly source: string;
  /** 0 when never saved. */
  readonly draft_revision: number;
  /** 0 when off. */
  readonly active_revision: number;
}

export interface ScriptListRow {
  readonly vnum: number;
  readonly name: string;
  readonly host: number;
  readonly active: boolean;
  readonly events: number;
  readonly attachments: number;
}

/** Where a script runs; lower order runs first. */
export interface TriggerAttachment {
  readonly host: number;
  readonly target: number;
  readonly order: number;
}

export interface ScriptRuntimeError {
  /** Seconds since 1970. */
  readonly when: number;
  readonly revision: number;
  readonly room: number;
  readonly message: string;
}

/** An earlier draft; a viewed one carries its content too. */
export interface ScriptRevision {
  readonly revision: number;
  readonly name: string;
  readonly events?: number;
  readonly numeric?: number;
  readonly argument?: string;
  readonly source?: string;
}

export interface ScriptEventInfo {
  readonly host: number;
  readonly name: string;
  readonly bit: number;
  readonly description: string;
}

/** A script on one target, as "Builder.Trig.On" lists it. */
export interface HostScriptRow {
  readonly vnum: number;
  readonly name: string;
  readonly active: boolean;
  readonly order: number;
}

/** The game's problems with a staged script. */
export interface ScriptDiagnostics {
  readonly errors: number;
  readonly issues: readonly { readonly line: number; readonly column: number; readonly message: string }[];
}

export interface ScriptHost {
  readonly host: number;
  readonly label: 'Mobile' | 'Object' | 'Room';
  readonly kind: PrototypeKind;
}

export const scriptHosts: readonly ScriptHost[] = [
  { host: 0, label: 'Mobile', kind: 'mob' },
  { host: 1, label: 'Object', kind: 'obj' },
  { host: 2, label: 'Room', kind: 'room' },
];

export const hostOfKind: Readonly<Record<PrototypeKind, number>> = { mob: 0, obj: 1, room: 2 };

/** The words the host scripts panel calls its prototype by. */
export const hostNouns: Readonly<Record<PrototypeKind, string>> = {
  room: 'room',
  mob: 'creature',
  obj: 'item',
};

/** A host number the game may send; anything else reads as a room, where a script does the least. */
export const scriptHostOf = (host: number): ScriptHost =>
  scriptHosts.find((h) => h.host === host) ?? scriptHosts[2];

const fallbackBits: ReadonlyMap<string, number> = new Map([
  ['enter', 2 ** 6],
  ['greet', 2 ** 6],
  ['command', 2 ** 2],
  ['speech', 2 ** 3],
]);

/** The bit a guided event is saved with when the game's catalog has no entry for it; 0 when none is known. */
export const fallbackEventBits = (event: string): number => fallbackBits.get(event) ?? 0;

type Raw = Readonly<Record<string, unknown>>;

const asRaw = (value: unknown): Raw =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Raw) : {};

const whole = (value: unknown): number => {
  const number = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof number === 'number' && Number.isFinite(number) ? Math.trunc(number) : 0;
};

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function readTriggerRecord(value: unknown, vnum = 0): TriggerRecord {
  const raw = asRaw(value);
  return {
    vnum: raw.vnum === undefined ? vnum : whole(raw.vnum),
    zone: whole(raw.zone),
    name: text(raw.name),
    host: scriptHostOf(whole(raw.host)).host,
    events: whole(raw.events),
    numeric: whole(raw.numeric),
    argument: text(raw.argument),
    source: text(raw.source),
    draft_revision: whole(raw.draft_revision),
    active_revision: whole(raw.active_revision),
  };
}

export const readScriptListRow = (value: unknown): ScriptListRow => {
  const raw = asRaw(value);
  return {
    vnum: whole(raw.vnum),
    name: text(raw.name),
    host: whole(raw.host),
    active: raw.active === true || whole(raw.active) > 0,
    events: whole(raw.events),
    attachments: whole(raw.attachments),
  };
};

export const readAttachment = (value: unknown): TriggerAttachment => {
  const raw = asRaw(value);
  return { host: whole(raw.host), target: whole(raw.target), order: whole(raw.order) };
};

export const readRuntimeError = (value: unknown): ScriptRuntimeError => {
  const raw = asRaw(value);
  return {
    when: whole(raw.when),
    revision: whole(raw.revision),
    room: whole(raw.room),
    message: text(raw.message),
  };
};

export function readRevision(value: unknown): ScriptRevision {
  const raw = asRaw(value);
  const row = { revision: whole(raw.revision), name: text(raw.name) };
  if (raw.source === undefined) return row;
  return {
    ...row,
    events: whole(raw.events),
    numeric: whole(raw.numeric),
    argument: text(raw.argument),
    source: text(raw.source),
  };
}

export const readEventInfo = (value: unknown): ScriptEventInfo => {
  const raw = asRaw(value);
  return {
    host: whole(raw.host),
    name: text(raw.name),
    bit: whole(raw.bit),
    description: text(raw.description),
  };
};

export const readFieldInfo = (value: unknown): ScriptFieldInfo => {
  const raw = asRaw(value);
  return { name: text(raw.name), hosts: whole(raw.hosts), description: text(raw.description) };
};

export const readHostScriptRow = (value: unknown): HostScriptRow => {
  const raw = asRaw(value);
  return {
    vnum: whole(raw.vnum),
    name: text(raw.name),
    active: raw.active === true || whole(raw.active) > 0,
    order: whole(raw.order),
  };
};

export function readDiagnostics(value: unknown): ScriptDiagnostics {
  const raw = asRaw(value);
  const issues = (Array.isArray(raw.issues) ? raw.issues : []).map((issue) => {
    const row = asRaw(issue);
    return {
      line: Math.max(1, whole(row.line)),
      column: Math.max(1, whole(row.column)),
      message: text(row.message),
    };
  });
  return { errors: Math.max(whole(raw.errors), 0), issues };
}

/** The fields a save writes; two records alike in these hold the same script. */
export const sameScript = (a: TriggerRecord, b: TriggerRecord): boolean =>
  a.vnum === b.vnum &&
  a.name === b.name &&
  a.host === b.host &&
  a.events === b.events &&
  a.numeric === b.numeric &&
  a.argument === b.argument &&
  a.source === b.source;
