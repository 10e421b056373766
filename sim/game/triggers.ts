/**
 * The world's DG triggers as builders edit them. Each trigger keeps one saved draft and, when turned on, the
 * revision players get; saving changes only the draft and keeps the ten drafts before it. Builders write into
 * an open copy of their own, field by field and source part by part, and the copy becomes a draft only when
 * it is saved and passes the game's check.
 */
import { checkTriggerSource, type TriggerIssue } from './trigger-check';
import {
  capitalised,
  GLOBAL_BIT,
  hostEventBits,
  hostNames,
  hostWithArticle,
  MOBILE_HOST,
  OBJECT_HOST,
  ROOM_ENTER_BIT,
  ROOM_HOST,
  type TriggerHost,
} from './trigger-catalogue';

export interface TriggerBody {
  name: string;
  host: TriggerHost;
  events: number;
  numeric: number;
  argument: string;
  source: string;
}

export interface TriggerRevision extends TriggerBody {
  readonly revision: number;
}

export interface TriggerAttachment {
  readonly host: TriggerHost;
  readonly target: number;
  order: number;
}

export interface TriggerRuntimeError {
  readonly when: number;
  readonly revision: number;
  readonly room: number;
  readonly message: string;
}

export interface Trigger {
  readonly vnum: number;
  draft?: TriggerRevision;
  active?: TriggerRevision;
  /** Earlier drafts, newest first. */
  history: TriggerRevision[];
  attachments: TriggerAttachment[];
  errors: TriggerRuntimeError[];
  lastRevision: number;
}

export interface TriggerOutcome {
  readonly ok: boolean;
  readonly message: string;
}

export const KEPT_DRAFTS = 10;
export const KEPT_ERRORS = 20;
export const MAX_NAME = 127;
export const MAX_ARGUMENT = 1_023;
export const MAX_ORDER = 10_000;
const MAX_NUMERIC = 10_000_000;

const done = (message: string): TriggerOutcome => ({ ok: true, message });
const refused = (message: string): TriggerOutcome => ({ ok: false, message });

const emptyBody = (): TriggerBody => ({
  name: '',
  host: ROOM_HOST,
  events: 0,
  numeric: 100,
  argument: '',
  source: '',
});

const bodyOf = ({ name, host, events, numeric, argument, source }: TriggerBody): TriggerBody => ({
  name,
  host,
  events,
  numeric,
  argument,
  source,
});

const wholeText = (value: string): number | undefined => (/^\d+$/.test(value) ? Number(value) : undefined);

const isHost = (value: number | undefined): value is TriggerHost =>
  value === MOBILE_HOST || value === OBJECT_HOST || value === ROOM_HOST;

/** Writes one field of an open copy, given as text; a value the game cannot keep is refused. */
function writeField(copy: TriggerBody, saved: boolean, field: string, value: string): TriggerOutcome {
  switch (field) {
    case 'name':
      if ([...value].length > MAX_NAME) return refused(`A trigger name has at most ${MAX_NAME} characters.`);
      copy.name = value;
      return done('Name set.');
    case 'argument':
      if ([...value].length > MAX_ARGUMENT)
        return refused(`A trigger argument has at most ${MAX_ARGUMENT} characters.`);
      copy.argument = value;
      return done('Argument set.');
    case 'host': {
      const host = wholeText(value);
      if (!isHost(host)) return refused('The host is 0 (mobile), 1 (object) or 2 (room).');
      if (saved && host !== copy.host) return refused("A saved trigger's host cannot change.");
      copy.host = host;
      return done('Host set.');
    }
    case 'events': {
      const events = wholeText(value);
      if (events === undefined || events > 2 ** 31) return refused('The events are a whole number of bits.');
      copy.events = events;
      return done('Events set.');
    }
    case 'numeric': {
      const numeric = wholeText(value);
      if (numeric === undefined || numeric > MAX_NUMERIC)
        return refused(`The numeric setting is a whole number from 0 to ${MAX_NUMERIC}.`);
      copy.numeric = numeric;
      return done('Numeric setting set.');
    }
    default:
      return refused(`A trigger has no field ${field}.`);
  }
}

/** Why the game refuses to save a copy, or nothing. */
function saveProblem(vnum: number, copy: TriggerBody): string | undefined {
  if (copy.name.trim() === '') return `Trigger #${vnum} needs a name.`;
  if (copy.source.trim() === '') return `Trigger #${vnum} needs script text.`;
  const foreign = copy.events & ~hostEventBits(copy.host);
  if (foreign !== 0) return `${capitalised(hostNames[copy.host])} triggers have no event bit ${foreign}.`;
  if ((copy.events & ~GLOBAL_BIT) === 0) return `Trigger #${vnum} needs at least one event.`;
  const issues = checkTriggerSource(copy.source, copy.host);
  const first = issues[0];
  if (first)
    return `Trigger #${vnum} was not saved: line ${first.line}: ${first.message}${
      issues.length > 1 ? ` (${issues.length} errors in all)` : ''
    }`;
  return undefined;
}

export class TriggerStore {
  private readonly triggers = new Map<number, Trigger>();
  /** Each builder's open copies, by builder name then trigger number. */
  private readonly open = new Map<string, Map<number, TriggerBody>>();

  get(vnum: number): Trigger | undefined {
    return this.triggers.get(vnum);
  }

  /** Triggers with a saved draft, by number. */
  all(): Trigger[] {
    return [...this.triggers.values()].filter((t) => t.draft).sort((a, b) => a.vnum - b.vnum);
  }

  /** The triggers on one room or prototype, with their order there. */
  on(host: TriggerHost, target: number): { trigger: Trigger; order: number }[] {
    return this.all().flatMap((trigger) =>
      trigger.attachments
        .filter((a) => a.host === host && a.target === target)
        .map((a) => ({ trigger, order: a.order })),
    );
  }

  /** A builder's open copy of a trigger, opened from its draft the first time it is written. */
  private copy(builder: string, vnum: number): TriggerBody {
    let copies = this.open.get(builder);
    if (!copies) this.open.set(builder, (copies = new Map()));
    let copy = copies.get(vnum);
    if (!copy) {
      const draft = this.triggers.get(vnum)?.draft;
      copies.set(vnum, (copy = draft ? bodyOf(draft) : emptyBody()));
    }
    return copy;
  }

  setField(builder: string, vnum: number, field: string, value: string): TriggerOutcome {
    return writeField(this.copy(builder, vnum), this.triggers.get(vnum)?.draft !== undefined, field, value);
  }

  clearSource(builder: string, vnum: number): TriggerOutcome {
    this.copy(builder, vnum).source = '';
    return done('Source cleared.');
  }

  appendSource(builder: string, vnum: number, part: string): TriggerOutcome {
    this.copy(builder, vnum).source += part;
    return done('Source part added.');
  }

  /** The game's check of the builder's open copy, else of the saved draft. */
  validate(builder: string, vnum: number): TriggerIssue[] {
    const body = this.open.get(builder)?.get(vnum) ?? this.triggers.get(vnum)?.draft;
    return body ? checkTriggerSource(body.source, body.host) : [];
  }

  save(builder: string, vnum: number): TriggerOutcome {
    const copy = this.open.get(builder)?.get(vnum);
    if (!copy) return refused(`Nothing of trigger #${vnum} is open to save.`);
    const problem = saveProblem(vnum, copy);
    if (problem) return refused(problem);
    const revision = this.newDraft(vnum, bodyOf(copy));
    this.open.get(builder)?.delete(vnum);
    return done(`Trigger #${vnum} saved as draft revision ${revision}.`);
  }

  /** Makes a body the trigger's new draft, keeping the one before in its history. */
  private newDraft(vnum: number, body: TriggerBody): number {
    let trigger = this.triggers.get(vnum);
    if (!trigger) {
      trigger = { vnum, history: [], attachments: [], errors: [], lastRevision: 0 };
      this.triggers.set(vnum, trigger);
    }
    if (trigger.draft) trigger.history = [trigger.draft, ...trigger.history].slice(0, KEPT_DRAFTS);
    trigger.lastRevision += 1;
    trigger.draft = { ...body, revision: trigger.lastRevision };
    return trigger.lastRevision;
  }

  /** Drops every copy a builder has open, as when the scripts tab closes. */
  abort(builder: string): TriggerOutcome {
    const count = this.open.get(builder)?.size ?? 0;
    this.open.delete(builder);
    return done(count === 1 ? 'One open trigger copy dropped.' : `${count} open trigger copies dropped.`);
  }

  enable(vnum: number): TriggerOutcome {
    const trigger = this.triggers.get(vnum);
    if (!trigger?.draft) return refused(`Trigger #${vnum} has no saved draft to turn on.`);
    trigger.active = trigger.draft;
    return done(`Trigger #${vnum} is on: players get revision ${trigger.draft.revision}.`);
  }

  disable(vnum: number): TriggerOutcome {
    const trigger = this.triggers.get(vnum);
    if (!trigger?.draft) return refused(`There is no trigger #${vnum}.`);
    if (!trigger.active) return refused(`Trigger #${vnum} is already off.`);
    trigger.active = undefined;
    return done(`Trigger #${vnum} is off; its draft is kept.`);
  }

  /** Puts a trigger on a target, or changes its order there. The target's existence is the caller's check. */
  attach(vnum: number, host: TriggerHost, target: number, order: number): TriggerOutcome {
    const trigger = this.triggers.get(vnum);
    if (!trigger?.draft) return refused(`Trigger #${vnum} must be saved before it is attached.`);
    if (trigger.draft.host !== host)
      return refused(
        `Trigger #${vnum} runs on ${hostWithArticle(trigger.draft.host)}, not ${hostWithArticle(host)}.`,
      );
    const at = trigger.attachments.find((a) => a.host === host && a.target === target);
    if (at) {
      at.order = order;
      return done(`Trigger #${vnum} runs at order ${order} on ${hostNames[host]} #${target}.`);
    }
    trigger.attachments.push({ host, target, order });
    return done(`Trigger #${vnum} attached to ${hostNames[host]} #${target}.`);
  }

  detach(vnum: number, host: TriggerHost, target: number): TriggerOutcome {
    const trigger = this.triggers.get(vnum);
    if (!trigger?.draft) return refused(`There is no trigger #${vnum}.`);
    const at = trigger.attachments.findIndex((a) => a.host === host && a.target === target);
    if (at < 0) return refused(`Trigger #${vnum} is not on ${hostNames[host]} #${target}.`);
    trigger.attachments.splice(at, 1);
    return done(`Trigger #${vnum} detached from ${hostNames[host]} #${target}.`);
  }

  /** An earlier draft, or the current one. */
  revision(vnum: number, revision: number): TriggerRevision | undefined {
    const trigger = this.triggers.get(vnum);
    if (trigger?.draft?.revision === revision) return trigger.draft;
    return trigger?.history.find((r) => r.revision === revision);
  }

  /** A new draft made from an earlier revision; what players get does not change. */
  restore(vnum: number, revision: number): TriggerOutcome {
    const earlier = this.revision(vnum, revision);
    if (!earlier) return refused(`Trigger #${vnum} has no revision ${revision}.`);
    const made = this.newDraft(vnum, bodyOf(earlier));
    return done(`Revision ${revision} of trigger #${vnum} restored as draft revision ${made}.`);
  }

  /** Keeps what went wrong when a running script failed, the newest last. */
  reportError(vnum: number, revision: number, room: number, message: string): void {
    const trigger = this.triggers.get(vnum);
    if (!trigger) return;
    const when = Math.floor(Date.now() / 1000);
    trigger.errors = [...trigger.errors, { when, revision, room, message }].slice(-KEPT_ERRORS);
  }

  /** Saves and turns on a trigger as the world starts with it. */
  seed(vnum: number, body: TriggerBody, on: boolean, attachments: readonly TriggerAttachment[]): void {
    const problem = saveProblem(vnum, body);
    if (problem) throw new Error(problem);
    this.newDraft(vnum, body);
    const trigger = this.triggers.get(vnum) as Trigger;
    if (on) trigger.active = trigger.draft;
    trigger.attachments = attachments.map((a) => ({ ...a }));
  }
}

/** The scripts the world starts with: greetings, a chieftain's welcome and a relic not yet turned on. */
export function seedTriggers(store: TriggerStore): void {
  const room = (target: number) => ({ host: ROOM_HOST, target, order: 0 }) as const;
  store.seed(
    1200,
    {
      name: 'Workshop greeting',
      host: ROOM_HOST,
      events: ROOM_ENTER_BIT,
      numeric: 100,
      argument: '',
      source:
        'if %actor.level% < 10\n  send %actor% Mind the sawdust, %actor.name%.\nelse\n  echo The tools hum as %actor.name% walks in.\nend',
    },
    true,
    [room(1200)],
  );
  store.seed(
    1201,
    {
      name: 'Creaking floor',
      host: ROOM_HOST,
      events: ROOM_ENTER_BIT,
      numeric: 100,
      argument: '',
      source: 'echo The floor creaks under %actor.weight% pounds.',
    },
    true,
    [room(1201)],
  );
  store.seed(
    3200,
    {
      name: 'Chieftain welcome',
      host: MOBILE_HOST,
      events: 64,
      numeric: 100,
      argument: '',
      source: 'say Who dares enter my hall, %actor.name%?',
    },
    true,
    [{ host: MOBILE_HOST, target: 3263, order: 0 }],
  );
  store.seed(
    3100,
    {
      name: 'Relic lifted',
      host: OBJECT_HOST,
      events: 64,
      numeric: 100,
      argument: '',
      source: 'oecho %actor.name% lifts the relic.',
    },
    false,
    [],
  );
}
