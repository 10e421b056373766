/**
 * The Room dock's list: the master's room occupants outside the group, the target first, then those
 * fighting the group, other non-players and players, each with the health the game gave.
 */
import { insightRecord, type InsightRecord } from './EnemyInsight';
import type { FramesSettings } from '../character/framesSettings';
import { mageMarks, occupantEffects, type MageMark } from '../character/mageFacts';
import type { GameRecord } from '../session/sessionData';

export type OccupantKind = 'target' | 'hostile' | 'idle' | 'player';

export interface Occupant {
  readonly name: string;
  readonly kind: OccupantKind;
  /** The word that names it in a command ("2.goblin"). */
  readonly target: string;
  /** Whole levels of non-players only. */
  readonly level?: number;
  /** Who it fights; empty for nobody. */
  readonly fighting: string;
  /** The health per cent for the bar. */
  readonly percent: number;
  /** The per cent as text, or the band's word when the game gave no per cent. */
  readonly health: string;
  /** What mages' marks do to it ("burning"), as the game listed them. */
  readonly effects: readonly string[];
  readonly marks: readonly MageMark[];
  /** Per cent of a magical shield, 1 to 100; absent without one. */
  readonly shield?: number;
  /** What a mage learned of it and shared. */
  readonly insight?: InsightRecord;
}

/** Health words by band 0-6, with the per cent each stands for. */
const healthBands: readonly [string, number][] = [
  ['awful', 8],
  ['pretty hurt', 22],
  ['big wounds', 40],
  ['wounded', 62],
  ['small wounds', 82],
  ['scratched', 94],
  ['unhurt', 100],
];

const textOf = (value: unknown) => (typeof value === 'string' ? value : '');

function health(mob: GameRecord): { percent: number; health: string } {
  const { hp_pct: percent, band } = mob;
  if (typeof percent === 'number' && Number.isFinite(percent)) {
    const shown = Math.max(0, Math.min(100, Math.round(percent)));
    return { percent: shown, health: `${shown}%` };
  }
  const known = typeof band === 'number' && Number.isInteger(band) ? healthBands[band] : undefined;
  return known === undefined ? { percent: 0, health: '' } : { percent: known[1], health: known[0] };
}

function effectsOf(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (effect): effect is string => typeof effect === 'string' && occupantEffects.includes(effect),
  );
}

function shieldOf(value: unknown): { shield?: number } {
  if (typeof value !== 'number' || !Number.isFinite(value) || value <= 0) return {};
  return { shield: Math.min(100, Math.round(value)) };
}

function insightOf(value: unknown): { insight?: InsightRecord } {
  const insight = insightRecord(value);
  return insight === undefined ? {} : { insight };
}

const kindOrder: readonly OccupantKind[] = ['target', 'hostile', 'idle', 'player'];

/** The occupants the Room dock shows, in its order; the game's order within each kind. */
export function roomOccupants(mobs: readonly GameRecord[], settings: FramesSettings): Occupant[] {
  const shown = mobs.filter((mob) => {
    if (mob.grouped === true) return false;
    if (mob.friendly_pet === true) return !settings.hideFriendlyPets;
    if (mob.companion === true) return settings.showRoomCompanions;
    if (mob.pet === true) return settings.showOtherPets;
    return true;
  });
  const occupants = shown.map((mob): Occupant => {
    const npc = mob.npc === true;
    const kind: OccupantKind =
      mob.is_target === true ? 'target' : mob.vs_group === true ? 'hostile' : npc ? 'idle' : 'player';
    const level = mob.level;
    return {
      name: textOf(mob.name),
      kind,
      target: textOf(mob.target) || textOf(mob.name),
      ...(npc && typeof level === 'number' && Number.isInteger(level) && level >= 0 && { level }),
      fighting: textOf(mob.fighting),
      ...health(mob),
      effects: effectsOf(mob.my_effects),
      marks: mageMarks(mob.mage_effects),
      ...shieldOf(mob.shield),
      ...insightOf(mob.insight),
    };
  });
  return kindOrder.flatMap((kind) => occupants.filter((occupant) => occupant.kind === kind));
}
