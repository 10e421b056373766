/**
 * A monk as the game reports it (the status's or a group member's "monk" record): its discipline and the
 * resource its blows build (ki), which the ki meter draws as pips.
 */
import { isJsonRecord } from '../common/jsonShape';

export interface MonkFacts {
  readonly discipline: string;
  /** What the pips count, as the game names it ("ki"). */
  readonly resource: string;
  readonly value: number;
  /** 0 when the monk has no meter. */
  readonly max: number;
}

/** More pips than this would be a fault of the game, not a meter. */
const MOST_PIPS = 100;

const wholeIn = (value: unknown, top: number) =>
  typeof value === 'number' && Number.isFinite(value) ? Math.max(0, Math.min(top, Math.floor(value))) : 0;

/** The monk record checked; undefined when there is none. */
export function monkFacts(value: unknown): MonkFacts | undefined {
  if (!isJsonRecord(value)) return undefined;
  const max = wholeIn(value.max, MOST_PIPS);
  return {
    discipline: typeof value.discipline === 'string' ? value.discipline.trim() : '',
    resource:
      typeof value.resource === 'string' && value.resource.trim() !== '' ? value.resource.trim() : 'ki',
    value: wholeIn(value.value, max),
    max,
  };
}

/** The meter's tooltip and accessible name. */
export function kiTexts(monk: MonkFacts): { readonly title: string; readonly label: string } {
  const full = monk.max > 0 && monk.value >= monk.max;
  const reading = `${monk.resource} ${monk.value}/${monk.max}${full ? ' (full)' : ''}`;
  return {
    title: monk.discipline === '' ? reading : `${monk.discipline}: ${reading}`,
    label: `${monk.resource} ${monk.value} of ${monk.max}`,
  };
}
