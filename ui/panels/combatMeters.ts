/**
 * Damage, healing, damage taken and experience per name over the current fight, the last fight and the
 * whole session, fed by every character window. A hit seen by two of the player's characters counts once.
 */
import { isJsonRecord } from '../common/jsonShape';
import { Listeners } from '../common/listeners';
import type { ProgressEvent } from '../session/gameSessionGmcp';
import { statusName, type SessionData } from '../session/sessionData';

export type MeterMeasure = 'damage' | 'healing' | 'taken' | 'experience';
export type MeterFight = 'current' | 'last' | 'session';

interface AbilityTally {
  total: number;
  hits: number;
}

interface Tally {
  total: number;
  hits: number;
  biggest: number;
  pets: number;
  losses: number;
  abilities: Map<string, AbilityTally>;
}

interface Segment {
  readonly start: number;
  end: number;
  readonly tallies: Readonly<Record<MeterMeasure, Map<string, Tally>>>;
  kills: number;
}

export interface MeterRow {
  readonly name: string;
  readonly total: number;
  /** Per second; per hour for experience. */
  readonly rate: number;
  readonly hits: number;
  readonly biggest: number;
  readonly pets: number;
  readonly losses: number;
  /** Largest first. */
  readonly abilities: readonly { readonly name: string; readonly total: number; readonly hits: number }[];
}

/** What `rows` measured: the rows and the segment's span, for the summary line. */
export interface MeterReading {
  readonly rows: readonly MeterRow[];
  readonly seconds: number;
  readonly kills: number;
  readonly live: boolean;
}

/** A checked "Combat.Event". */
interface CombatEvent {
  readonly kind: 'damage' | 'heal';
  readonly amount: number;
  readonly source: string;
  readonly target: string;
  readonly ability: string;
  readonly sourceNpc: boolean;
  readonly targetNpc: boolean;
  readonly killed: boolean;
  readonly owner?: string;
}

export function combatEvent(data: unknown): CombatEvent | undefined {
  if (!isJsonRecord(data)) return undefined;
  const { kind, amount, source, target, ability, owner } = data;
  if (kind !== 'damage' && kind !== 'heal') return undefined;
  if (typeof amount !== 'number' || !Number.isFinite(amount)) return undefined;
  if (typeof source !== 'string' || typeof target !== 'string') return undefined;
  return {
    kind,
    amount,
    source,
    target,
    ability: typeof ability === 'string' ? ability : '',
    sourceNpc: data.source_npc === true,
    targetNpc: data.target_npc === true,
    killed: data.killed === true,
    ...(typeof owner === 'string' && owner !== '' && { owner }),
  };
}

/** A session as the meters read it. */
export interface MeteredSession {
  readonly id: string;
  readonly data: SessionData;
  onData(listener: () => void): () => void;
  onCombat(listener: (data: unknown, receivedAt: number) => void): () => void;
  onProgress(listener: (event: ProgressEvent) => void): () => void;
}

const FIGHT_ENDS_AFTER_MS = 9000;
const DUPLICATE_WINDOW_MS = 400;
const SEEN_LIMIT = 400;
const SEEN_KEPT_MS = 2000;
const MINUTE_MS = 60_000;

const newSegment = (now: number): Segment => ({
  start: now,
  end: now,
  tallies: { damage: new Map(), healing: new Map(), taken: new Map(), experience: new Map() },
  kills: 0,
});

function count(
  segment: Segment,
  measure: MeterMeasure,
  name: string,
  ability: string,
  amount: number,
  pet: boolean,
) {
  const tallies = segment.tallies[measure];
  let tally = tallies.get(name);
  if (tally === undefined) {
    tally = { total: 0, hits: 0, biggest: 0, pets: 0, losses: 0, abilities: new Map() };
    tallies.set(name, tally);
  }
  if (amount < 0) {
    tally.losses -= amount;
    return;
  }
  tally.total += amount;
  tally.hits += 1;
  tally.biggest = Math.max(tally.biggest, amount);
  if (pet) tally.pets += amount;
  const used = tally.abilities.get(ability) ?? { total: 0, hits: 0 };
  tally.abilities.set(ability, { total: used.total + amount, hits: used.hits + 1 });
}

export class CombatMeters {
  private current: Segment | undefined;
  private last: Segment | undefined;
  private session: Segment | undefined;
  private readonly seen = new Map<string, { sessionId: string; at: number }>();
  private readonly combatStates = new Map<string, boolean>();
  private readonly listeners = new Listeners<[]>();
  private changes = 0;

  /** Rises with every change, so views can tell whether to draw again. */
  get version(): number {
    return this.changes;
  }

  /** Feeds the meters from a session until the returned function is called. */
  attach(session: MeteredSession): () => void {
    const stops = [
      session.onData(() => {
        const { state, combatActive } = session.data;
        this.setCombatState(session.id, state === 'connected' ? combatActive : undefined);
      }),
      session.onCombat((data, receivedAt) => {
        const event = combatEvent(data);
        if (event !== undefined) this.record(session.id, event, receivedAt);
      }),
      session.onProgress((event) => {
        this.recordProgress(statusName(session.data) ?? session.id, event, Date.now(), session.id);
      }),
    ];
    return () => {
      for (const stop of stops) stop();
      this.setCombatState(session.id, undefined);
    };
  }

  /**
   * Whether anything was measured since the start or the last Reset. Until then every reading is empty
   * whatever the time, so views need no clock.
   */
  measured(): boolean {
    return this.session !== undefined || this.current !== undefined || this.last !== undefined;
  }

  /** Whether any session is in combat. */
  fighting(): boolean {
    for (const active of this.combatStates.values()) if (active) return true;
    return false;
  }

  /** A session's "Combat.State"; when nobody is left fighting the current fight ends at once. */
  setCombatState(sessionId: string, value: boolean | undefined): void {
    if (this.combatStates.get(sessionId) === value) return;
    if (value === undefined) this.combatStates.delete(sessionId);
    else this.combatStates.set(sessionId, value);
    if (value !== true && !this.fighting()) this.endFight();
    this.notify();
  }

  /** The current fight becomes the last one. */
  endFight(): void {
    if (this.current === undefined) return;
    this.last = this.current;
    this.current = undefined;
  }

  /** The segments an event at `now` from `sessionId` counts in, starting and ending fights as needed. */
  segments(now: number, sessionId: string): Segment[] {
    this.session ??= newSegment(now);
    if (this.combatStates.get(sessionId) === false) return [this.session];
    if (!this.fighting() && this.current !== undefined && now - this.current.end > FIGHT_ENDS_AFTER_MS)
      this.endFight();
    this.current ??= newSegment(now);
    return [this.current, this.session];
  }

  /**
   * Counts an event that reached the page at `now`. Sessions take their turns apart, so another session's
   * report of the same hit may have reached the page before one already counted.
   */
  record(sessionId: string, event: CombatEvent, now: number): void {
    const key = [event.kind, event.source, event.target, event.ability, event.amount].join('|');
    const earlier = this.seen.get(key);
    if (
      earlier !== undefined &&
      earlier.sessionId !== sessionId &&
      Math.abs(now - earlier.at) < DUPLICATE_WINDOW_MS
    )
      return;
    this.seen.set(key, { sessionId, at: now });
    if (this.seen.size > SEEN_LIMIT) {
      for (const [old, { at }] of this.seen) if (now - at > SEEN_KEPT_MS) this.seen.delete(old);
    }
    const pet = event.sourceNpc && event.owner !== undefined;
    const doer = pet && event.owner !== undefined ? event.owner : event.source;
    for (const segment of this.segments(now, sessionId)) {
      segment.end = Math.max(segment.end, now);
      if (event.kind === 'heal') count(segment, 'healing', doer, event.ability, event.amount, pet);
      else {
        if (!event.sourceNpc || pet) count(segment, 'damage', doer, event.ability, event.amount, pet);
        if (!event.targetNpc)
          count(segment, 'taken', event.target, `${event.source}: ${event.ability}`, event.amount, false);
        if (event.killed && event.targetNpc) segment.kills += 1;
      }
    }
    this.notify();
  }

  /** Experience the character `name` gained (or lost), under the event's source. */
  recordProgress(name: string, event: ProgressEvent, now: number, sessionId: string): void {
    if (event.kind !== 'experience' || event.amount === 0) return;
    for (const segment of this.segments(now, sessionId)) {
      segment.end = now;
      count(segment, 'experience', name, event.source, event.amount, false);
    }
    this.notify();
  }

  /** The rows of one measure over one fight, largest first. */
  rows(measure: MeterMeasure, fight: MeterFight, now: number): MeterReading {
    const live =
      this.fighting() || (this.current !== undefined && now - this.current.end <= FIGHT_ENDS_AFTER_MS);
    const segment =
      fight === 'session'
        ? this.session
        : fight === 'last'
          ? this.last
          : (this.current ?? (live ? undefined : this.last));
    if (segment === undefined) return { rows: [], seconds: 0, kills: 0, live };
    const seconds = Math.max(2, (segment.end - segment.start) / 1000);
    const hours = Math.max(MINUTE_MS, (fight === 'session' ? now : segment.end) - segment.start) / 3_600_000;
    const rows = [...segment.tallies[measure]].map(([name, tally]) => ({
      name,
      total: tally.total,
      rate: measure === 'experience' ? tally.total / hours : tally.total / seconds,
      hits: tally.hits,
      biggest: tally.biggest,
      pets: tally.pets,
      losses: tally.losses,
      abilities: [...tally.abilities]
        .map(([ability, used]) => ({ name: ability, ...used }))
        .sort((a, b) => b.total - a.total),
    }));
    return { rows: rows.sort((a, b) => b.total - a.total), seconds, kills: segment.kills, live };
  }

  /** Forgets both fights; the session segment starts again with the next event. */
  reset(): void {
    this.current = undefined;
    this.last = undefined;
    this.session = undefined;
    this.notify();
  }

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  private notify(): void {
    this.changes += 1;
    this.listeners.emit();
  }
}

/** A meter figure: thousands with one decimal and "k" from 10,000, else rounded. */
export function meterNumber(value: number): string {
  return value >= 10_000 ? `${(value / 1000).toFixed(1)}k` : String(Math.round(value));
}
