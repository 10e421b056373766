/**
 * What automation reads from a session's data: whether its character is playing, who it is, its values for
 * "%name"-style substitutions, its buffs and health, and the facts whose change cancels battle-bound runs.
 */
import { normalizeBuffName } from '../session/party';
import { statusName, type GameRecord, type SessionData } from '../session/sessionData';
import type { RunValues } from './substitutions';

/** Connected, with a character in the game. */
export function isPlaying(data: Pick<SessionData, 'state' | 'status'>): boolean {
  return data.state === 'connected' && data.status !== null;
}

function text(record: GameRecord | null, field: string): string {
  const value = record?.[field];
  return typeof value === 'string' ? value : '';
}

function number(record: GameRecord | null, field: string): number | undefined {
  const value = record?.[field];
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** The character's name; empty when the game has not said. */
export function characterName(data: Pick<SessionData, 'status'>): string {
  return statusName(data) ?? '';
}

/** The character's class as the game writes it; empty when the game has not said. */
export function characterClass(data: Pick<SessionData, 'status'>): string {
  return text(data.status, 'class');
}

/** {name, hp, maxhp, mana, maxmana} of the character, missing numbers as 0. */
export function characterValues(data: Pick<SessionData, 'status' | 'vitals'>): RunValues {
  const { vitals } = data;
  return {
    name: characterName(data),
    hp: number(vitals, 'hp') ?? 0,
    maxhp: number(vitals, 'maxhp') ?? 0,
    mana: number(vitals, 'mana') ?? 0,
    maxmana: number(vitals, 'maxmana') ?? 0,
  };
}

/** The names of the character's affects, as buff names are compared. */
export function affectNames(data: Pick<SessionData, 'affects'>): Set<string> {
  return new Set(data.affects.map((affect) => normalizeBuffName(affect.name)));
}

/** Health × 100 / maximum, not rounded; undefined unless the maximum is above 0. */
export function healthPercent(data: Pick<SessionData, 'vitals'>): number | undefined {
  const hp = number(data.vitals, 'hp');
  const maxhp = number(data.vitals, 'maxhp');
  return hp === undefined || maxhp === undefined || maxhp <= 0 ? undefined : (hp * 100) / maxhp;
}

/** The facts a battle-bound trigger run depends on. */
export interface BattleFacts {
  readonly connected: boolean;
  /** The game's combat state, or when it never said, whether a mobile is marked as target. */
  readonly battle: boolean;
  readonly target: boolean;
  readonly room: number | undefined;
  /** The connection and the character: [epoch, name] as one text. */
  readonly identity: string;
}

const hasTarget = (data: Pick<SessionData, 'mobs'>) => data.mobs.some((mob) => mob.is_target === true);

/** Whether the character fights: the game's combat state, or when it never said, whether it has a target. */
export function inBattle(data: Pick<SessionData, 'combatActive' | 'mobs'>): boolean {
  return data.combatActive ?? hasTarget(data);
}

export function battleFacts(data: SessionData): BattleFacts {
  const target = hasTarget(data);
  return {
    connected: data.state === 'connected',
    battle: data.combatActive ?? target,
    target,
    room: number(data.room, 'num'),
    identity: JSON.stringify([data.epoch ?? null, characterName(data)]),
  };
}

/**
 * Whether going from `before` to `after` ends what battle-bound runs were waiting in: the battle ended, the
 * target went, a known room changed, the login changed, or the connection was lost.
 */
export function battleInterrupted(before: BattleFacts, after: BattleFacts): boolean {
  return (
    (before.battle && !after.battle) ||
    (before.target && !after.target) ||
    (before.room !== undefined && after.room !== before.room) ||
    before.identity !== after.identity ||
    (before.connected && !after.connected)
  );
}
