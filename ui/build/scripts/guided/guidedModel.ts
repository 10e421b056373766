import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { isNoPlayerEvent } from './guidedEvents';
import {
  conditionFields,
  defaultGuidedStep,
  stepFieldChoices,
  stepFields,
  type GuidedCondition,
  type GuidedStep,
} from './guidedKinds';

/** What the four cards edit; it is stored, as compact JSON with its keys in this order, at the top of the script. */
export interface GuidedModel {
  v: 1;
  event: string;
  /** The word or phrase of command and speech events. */
  word: string;
  /** Chance, hour, coins or health threshold, as the event reads it. */
  numeric: number;
  playersOnly: boolean;
  minLevel: number | null;
  maxLevel: number | null;
  conditions?: GuidedCondition[];
  actions: GuidedStep[];
  otherwise?: GuidedStep[];
}

const defaultEvents: Readonly<Record<PrototypeKind, string>> = { mob: 'greet', obj: 'get', room: 'enter' };

/** A new guided script of a host: one empty message for players who walk in, pick up or arrive. */
export const defaultGuidedModel = (host: PrototypeKind): GuidedModel => ({
  v: 1,
  event: defaultEvents[host],
  word: '',
  numeric: 100,
  playersOnly: true,
  minLevel: null,
  maxLevel: null,
  actions: [defaultGuidedStep(host === 'mob' ? 'say' : 'tell')],
});

const eventNumbers: ReadonlyMap<string, number> = new Map([
  ['time', 12],
  ['bribe', 100],
  ['weather', 0],
  ['hitprcnt', 50],
]);

/**
 * The model on another event. The number means something else per event, so it starts from that event's own
 * value; an event with nobody at the keyboard drops players-only and the level limits, and turns empty player
 * messages into room ones.
 */
export function changeGuidedEvent(model: GuidedModel, event: string): GuidedModel {
  const numeric =
    eventNumbers.get(event) ?? (model.event === 'time' || model.event === 'weather' ? 100 : model.numeric);
  const changed: GuidedModel = { ...model, event, numeric };
  if (!isNoPlayerEvent(event)) return changed;
  const toRoom = (step: GuidedStep): GuidedStep =>
    step.kind === 'tell' && step.text.trim() === '' ? defaultGuidedStep('room') : step;
  return {
    ...changed,
    playersOnly: false,
    minLevel: null,
    maxLevel: null,
    actions: model.actions.map(toRoom),
    ...(model.otherwise && { otherwise: model.otherwise.map(toRoom) }),
  };
}

type Shape = Readonly<Record<string, string | number>>;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Copies a stored row's fields in the table's order, or nothing when a field is missing or of the wrong type. */
function readRow<T>(raw: unknown, table: Readonly<Record<string, Shape>>): T | undefined {
  if (!isRecord(raw) || typeof raw.kind !== 'string' || !Object.hasOwn(table, raw.kind)) return undefined;
  const row: Record<string, unknown> = { kind: raw.kind };
  for (const [field, initial] of Object.entries(table[raw.kind])) {
    const value = raw[field];
    if (typeof value !== typeof initial) return undefined;
    if (typeof value === 'number' && !Number.isFinite(value)) return undefined;
    const choices = typeof value === 'string' ? stepFieldChoices[field] : undefined;
    if (table === stepFields && choices && !choices.includes(value as string)) return undefined;
    row[field] = value;
  }
  return row as T;
}

function readRows<T>(raw: unknown, table: Readonly<Record<string, Shape>>): T[] | undefined {
  if (!Array.isArray(raw)) return undefined;
  const rows = raw.map((item) => readRow<T>(item, table));
  return rows.every((row) => row !== undefined) ? (rows as T[]) : undefined;
}

const isLevel = (value: unknown): value is number | null =>
  value === null || (typeof value === 'number' && Number.isFinite(value));

/**
 * A guided model read from stored JSON, or nothing when its shape is not a guided model's. The result holds only
 * the known keys, in their stored order, so writing it back shows whether the stored text was changed by hand.
 */
export function readGuidedModel(raw: unknown): GuidedModel | undefined {
  if (!isRecord(raw) || raw.v !== 1) return undefined;
  const { event, word, numeric, playersOnly, minLevel, maxLevel } = raw;
  if (typeof event !== 'string' || typeof word !== 'string' || typeof playersOnly !== 'boolean')
    return undefined;
  if (typeof numeric !== 'number' || !Number.isFinite(numeric) || !isLevel(minLevel) || !isLevel(maxLevel))
    return undefined;
  const actions = readRows<GuidedStep>(raw.actions, stepFields);
  const conditions =
    raw.conditions === undefined ? [] : readRows<GuidedCondition>(raw.conditions, conditionFields);
  const otherwise = raw.otherwise === undefined ? [] : readRows<GuidedStep>(raw.otherwise, stepFields);
  if (!actions || !conditions || !otherwise) return undefined;
  return {
    v: 1,
    event,
    word,
    numeric,
    playersOnly,
    minLevel,
    maxLevel,
    ...(raw.conditions !== undefined && { conditions }),
    actions,
    ...(raw.otherwise !== undefined && { otherwise }),
  };
}
