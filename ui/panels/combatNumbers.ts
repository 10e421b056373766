/**
 * The combat overlay's geometry and its floating numbers: where its two panels sit, which combat events
 * become numbers, and how the numbers share the eight slots of their lane.
 */
import { clamp } from '../common/jsonShape';
import type { CombatHudPosition } from '../foundation/prefs';
import type { SessionData } from '../session/sessionData';

export type HudPanel = 'party' | 'enemies';

export interface HudPanelRect {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
  readonly maxX: number;
  readonly maxY: number;
}

const NARROW = 580;
const MARGIN = 8;

/** Where a panel sits until it is moved: the party top left, the targets top right (bottom right when narrow). */
export function defaultHudPosition(panel: HudPanel, width: number): CombatHudPosition {
  return panel === 'party' ? { x: 0, y: 0 } : { x: 1, y: width < NARROW ? 1 : 0 };
}

/** A panel's place in an overlay of `width` x `height`, from its stored position or its default corner. */
export function hudPanelRect(
  panel: HudPanel,
  position: CombatHudPosition | undefined,
  width: number,
  height: number,
): HudPanelRect {
  const narrow = width < NARROW;
  const panelWidth = clamp(width - 16, 0, 280);
  const panelHeight = clamp(height * (narrow ? 0.43 : 0.65), 0, 240);
  const maxX = Math.max(0, width - panelWidth - 16);
  const maxY = Math.max(0, height - panelHeight - 16);
  const place = position ?? defaultHudPosition(panel, width);
  return {
    left: MARGIN + place.x * maxX,
    top: MARGIN + place.y * maxY,
    width: panelWidth,
    height: panelHeight,
    maxX,
    maxY,
  };
}

/** A fraction of a range, 0 when there is no range to move in. */
const fractionOf = (distance: number, range: number) => (range > 0 ? distance / range : 0);

/**
 * The position of a panel dragged by (dx, dy) pixels from where it was when the press began: the pointer's
 * travel as a fraction of the room the panel has to move in, kept within the overlay.
 */
export function draggedHudPosition(
  start: CombatHudPosition,
  dx: number,
  dy: number,
  rect: Pick<HudPanelRect, 'maxX' | 'maxY'>,
): CombatHudPosition {
  return {
    x: clamp(start.x + fractionOf(dx, rect.maxX), 0, 1),
    y: clamp(start.y + fractionOf(dy, rect.maxY), 0, 1),
  };
}

const NUDGE = 0.02;
const LARGE_NUDGE = 0.1;
const nudges: Readonly<Record<string, readonly [x: number, y: number]>> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

/** The position an arrow key moves a panel to (a larger step with Shift); undefined for any other key. */
export function nudgedHudPosition(
  position: CombatHudPosition,
  key: string,
  shift: boolean,
): CombatHudPosition | undefined {
  const direction = nudges[key];
  if (direction === undefined) return undefined;
  const step = shift ? LARGE_NUDGE : NUDGE;
  return {
    x: clamp(position.x + direction[0] * step, 0, 1),
    y: clamp(position.y + direction[1] * step, 0, 1),
  };
}

/** One floating number. */
export interface HudHit {
  readonly id: number;
  readonly at: number;
  readonly amount: number;
  readonly kind: 'damage' | 'heal';
  /** "outgoing" when the target is not a player. */
  readonly lane: 'outgoing' | 'incoming';
  readonly source: string;
  readonly target: string;
  readonly ability: string;
  readonly large: boolean;
  readonly killed: boolean;
  /** 0-7 within its lane. */
  readonly slot: number;
  readonly preview: boolean;
}

export const HIT_LIFETIME_MS = 2400;
const MAX_LIVE = 32;
const LANE_SLOTS = 8;

/**
 * The number a combat event makes, or undefined: only for a connected, logged-in character not at a
 * password prompt, for damage or healing of a finite positive amount between named parties.
 */
export function hudHit(
  event: unknown,
  data: SessionData,
  id: number,
  now: number,
  largeHit: number,
): HudHit | undefined {
  if (data.state !== 'connected' || data.status === null || data.passwordPrompt) return undefined;
  if (typeof event !== 'object' || event === null) return undefined;
  const { kind, amount, source, target, ability, target_npc, killed } = event as Record<string, unknown>;
  if (kind !== 'damage' && kind !== 'heal') return undefined;
  if (typeof amount !== 'number' || !Number.isFinite(amount) || amount <= 0) return undefined;
  if (typeof source !== 'string' || typeof target !== 'string') return undefined;
  const rounded = Math.round(amount);
  return {
    id,
    at: now,
    amount: rounded,
    kind,
    lane: target_npc === true ? 'outgoing' : 'incoming',
    source: source.slice(0, 100),
    target: target.slice(0, 100),
    ability: typeof ability === 'string' ? ability.slice(0, 80) : '',
    large: rounded >= largeHit,
    killed: killed === true,
    slot: 0,
    preview: false,
  };
}

/** The numbers younger than their lifetime, the newest 32. */
export function liveHits(hits: readonly HudHit[], now: number): HudHit[] {
  return hits.filter((hit) => now - hit.at < HIT_LIFETIME_MS).slice(-MAX_LIVE);
}

/** The live numbers with `hit` added in the lowest free slot of its lane, its lane's oldest giving way when full. */
export function placeHit(hits: readonly HudHit[], hit: HudHit, now: number): HudHit[] {
  let live = liveHits(hits, now);
  const lane = live.filter((other) => other.lane === hit.lane);
  if (lane.length >= LANE_SLOTS) {
    const oldest = lane[0];
    live = live.filter((other) => other !== oldest);
  }
  const used = new Set(live.filter((other) => other.lane === hit.lane).map((other) => other.slot));
  let slot = 0;
  while (slot < LANE_SLOTS && used.has(slot)) slot += 1;
  return liveHits([...live, { ...hit, slot: slot < LANE_SLOTS ? slot : 0 }], now);
}
