/** The item and drop displays of the Review Desk's reviews, read from what the game sends. */
import { flagText } from './extraFlags';
import type { GenerationRules } from './extraStats';
import { itemStateOf, type ItemState } from './itemProposal';
import type { MythicProfile } from '../../loot/mythicProfile';
import type { ObjectRecord } from '../../model/prototypeRecord';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';
import { isJsonRecord } from '../../../common/jsonShape';

export interface ItemDisplay {
  object: ItemState & { type: number };
  context: { mythicProfile: MythicProfile | null; generationRules: GenerationRules | null };
}

export interface DropRow {
  /** Percent. */
  chance: number;
  /** Percent of executions that reach this reward; 100 when always. */
  frequency: number;
  mode: string;
  recommendedBossSize: number | null;
}

export interface ForgeRule {
  tier: number;
  /** Per mille. */
  chance: number;
}

export interface DropDisplay {
  item: number;
  randomForge: { override: ForgeRule | null; zone: { chance: number } | null; level: number } | null;
  rows: DropRow[];
  special: { description: string }[];
}

const numberOr = (value: unknown, otherwise: number): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : otherwise;
const numbers = (value: unknown): number[] =>
  Array.isArray(value) ? value.map((entry) => numberOr(entry, 0)) : [];

function rulesOf(value: unknown): GenerationRules | null {
  if (!isJsonRecord(value)) return null;
  return {
    weights: numbers(value['weights']),
    coreLow: numbers(value['coreLow']),
    coreHigh: numbers(value['coreHigh']),
  };
}

/** The item display of a review; null when the game sent none. */
export function itemDisplayOf(display: unknown): ItemDisplay | null {
  if (!isJsonRecord(display) || !isJsonRecord(display['object'])) return null;
  const object = itemStateOf(display['object']);
  if (!object) return null;
  const context = isJsonRecord(display['context']) ? display['context'] : {};
  const profile = context['mythicProfile'];
  return {
    object: { ...object, type: numberOr(display['object']['type'], 0) },
    context: {
      mythicProfile: isJsonRecord(profile) ? (profile as unknown as MythicProfile) : null,
      generationRules: rulesOf(context['generationRules']),
    },
  };
}

function forgeRuleOf(value: unknown): ForgeRule | null {
  return isJsonRecord(value)
    ? { tier: numberOr(value['tier'], 0), chance: numberOr(value['chance'], 0) }
    : null;
}

/** The drop display of a review; null when the game sent none. */
export function dropDisplayOf(display: unknown): DropDisplay | null {
  if (!isJsonRecord(display) || !Array.isArray(display['rows'])) return null;
  const forge = display['randomForge'];
  return {
    item: numberOr(display['item'], 0),
    randomForge: isJsonRecord(forge)
      ? {
          override: forgeRuleOf(forge['override']),
          zone: isJsonRecord(forge['zone']) ? { chance: numberOr(forge['zone']['chance'], 0) } : null,
          level: numberOr(forge['level'], 0),
        }
      : null,
    rows: display['rows'].filter(isJsonRecord).map((row) => ({
      chance: numberOr(row['chance'], 0),
      frequency: numberOr(row['frequency'], 100),
      mode: typeof row['mode'] === 'string' ? row['mode'] : 'default',
      recommendedBossSize: typeof row['recommendedBossSize'] === 'number' ? row['recommendedBossSize'] : null,
    })),
    special: (Array.isArray(display['special']) ? display['special'] : [])
      .filter(isJsonRecord)
      .map((entry) => ({
        description: typeof entry['description'] === 'string' ? entry['description'] : '',
      })),
  };
}

/** The item type numbers of the game's type names, for drafts whose review sent no display. */
const typeNumbers: Readonly<Record<string, number>> = { WEAPON: 5, ARMOR: 9, INSTRUMENT: 25 };

/**
 * An editor's draft as the gear review reads it: value 4 carries the draft's minimum level, the flags are the
 * draft's flags by their place in the game's list, the affects come from its applies, and the profile is the
 * draft's own. The type and generation rules are the saved review's.
 */
export function draftItemDisplay(
  draft: ObjectRecord,
  meta: Pick<BuilderMeta, 'extra' | 'apply'>,
  saved: ItemDisplay | null,
): ItemDisplay {
  const bits = new Set(
    draft.extra.map((flag) => meta.extra.indexOf(flag)).filter((bit) => bit >= 0 && bit < 32),
  );
  return {
    object: {
      type: saved?.object.type ?? typeNumbers[draft.type] ?? 0,
      values: [0, 1, 2, 3].map((index) => draft.values[index] ?? 0).concat(draft.minlevel),
      extraFlags: flagText(bits),
      affects: draft.applies
        .filter((apply) => apply.stat !== 'NONE')
        .map((apply) => ({ location: Math.max(0, meta.apply.indexOf(apply.stat)), modifier: apply.by })),
      keywords: draft.keywords,
    },
    context: { mythicProfile: draft.mythic_profile, generationRules: saved?.context.generationRules ?? null },
  };
}
