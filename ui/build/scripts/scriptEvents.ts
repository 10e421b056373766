/**
 * The rules of a script's event bits: the modifier bit, the events that cannot share a script with others, the
 * numeric setting each event reads, and how a guided model becomes the record's fields.
 */
import { compileGuided } from './guided/compileGuided';
import { guidedEvents } from './guided/guidedEvents';
import type { GuidedModel } from './guided/guidedModel';
import { fallbackEventBits, scriptHostOf, type ScriptEventInfo, type TriggerRecord } from './triggerRecord';

const MOBILE = 0;
const ROOM = 2;
/** Bit 0: a modifier mobile and room scripts keep beside their events. */
export const MODIFIER_BIT = 1;
const BRIBE = 4096;
const HOUR = 2 ** 19;
const WEATHER = 2 ** 20;
const RESET = 2 ** 21;
const NAME_LIMIT = 127;

const exclusiveByHost: Readonly<Record<number, number>> = {
  0: BRIBE | HOUR,
  1: HOUR,
  2: HOUR | WEATHER | RESET,
};

/** The events of a host that cannot share a script with any other event. */
export const exclusiveBits = (host: number): number => exclusiveByHost[host] ?? 0;

/** Whether a host keeps the modifier bit; objects have none. */
export const hasModifier = (host: number): boolean => host === MOBILE || host === ROOM;

/** The highest numeric setting the events allow. */
export function numericCap(host: number, events: number): number {
  if (host === MOBILE && (events & BRIBE) !== 0) return 10_000_000;
  if ((events & HOUR) !== 0) return 23;
  if (host === ROOM && (events & (WEATHER | RESET)) !== 0) return 0;
  return 100;
}

export interface NumericSetting {
  readonly label: string;
  readonly hint: string;
  readonly cap: number;
  /** Whether the events read no number at all. */
  readonly unused: boolean;
}

/** What the numeric field is called and allows for these events. */
export function numericSetting(host: number, events: number): NumericSetting {
  const cap = numericCap(host, events);
  if (cap === 10_000_000)
    return {
      label: 'Minimum bribe coins',
      hint: 'Minimum coins needed to trigger this bribe. Bribe cannot share a trigger with another event.',
      cap,
      unused: false,
    };
  if (cap === 23) return { label: 'Game hour', hint: 'Game hour, from 0 to 23.', cap, unused: false };
  if (cap === 0)
    return { label: 'Not used', hint: 'No numeric setting is used for this event.', cap, unused: true };
  return { label: 'Chance %', hint: 'Chance from 0 to 100%.', cap, unused: false };
}

/** The events and numeric after the builder turns one event of the grid on or off. */
export function toggleScriptEvent(
  record: Pick<TriggerRecord, 'host' | 'events' | 'numeric'>,
  event: Pick<ScriptEventInfo, 'name' | 'bit'>,
): { events: number; numeric: number } {
  const { host } = record;
  let events = record.events ^ event.bit;
  const kept = hasModifier(host) ? events & MODIFIER_BIT : 0;
  const on = (events & event.bit) !== 0;
  const exclusive = exclusiveBits(host);
  if (on && (exclusive & event.bit) !== 0) events = event.bit | kept;
  else if (event.bit !== MODIFIER_BIT) events &= ~exclusive;
  let numeric = record.numeric;
  if (on && event.name === 'time' && numeric === 100) numeric = 12;
  if (on && event.name === 'bribe' && numeric <= 23) numeric = 100;
  return { events, numeric: Math.min(numeric, numericCap(host, events)) };
}

/** The catalog's events of a host, in the game's order. */
export const hostEvents = (catalog: readonly ScriptEventInfo[], host: number): ScriptEventInfo[] =>
  catalog.filter((event) => event.host === host);

/** The names of the host's catalog events set in `events`. */
export const eventNamesOf = (catalog: readonly ScriptEventInfo[], host: number, events: number): string[] =>
  hostEvents(catalog, host)
    .filter((event) => event.bit !== 0 && (events & event.bit) === event.bit)
    .map((event) => event.name);

/** Whether the guided event reads the model's word as the script's argument. */
export const guidedNeedsWord = (event: string): boolean => event === 'command' || event === 'speech';

/** The bit a guided event is saved with on a host: the catalog's, else the fallback. */
export function guidedEventBit(catalog: readonly ScriptEventInfo[], host: number, event: string): number {
  return (
    catalog.find((entry) => entry.host === host && entry.name === event)?.bit ?? fallbackEventBits(event)
  );
}

/** The record with a guided model written into it: its code, its one event, its word, number and a name. */
export function applyGuidedModel(
  record: TriggerRecord,
  model: GuidedModel,
  catalog: readonly ScriptEventInfo[],
): TriggerRecord {
  const label = guidedEvents[scriptHostOf(record.host).kind].find((e) => e.name === model.event)?.label;
  const name =
    record.name.trim() !== ''
      ? record.name
      : Array.from(`When ${label ?? model.event}`)
          .slice(0, NAME_LIMIT)
          .join('');
  return {
    ...record,
    name,
    source: compileGuided(model),
    events: guidedEventBit(catalog, record.host, model.event),
    argument: guidedNeedsWord(model.event) ? model.word.trim() : '',
    numeric: model.numeric,
  };
}
