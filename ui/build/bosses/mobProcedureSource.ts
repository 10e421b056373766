/**
 * "Load procs from Mob": finding another mob by name or number and reading which procedures it carries.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { list, preview } from '../../session/builder/prototypeRequests';
import { isForgeControl, procedureLabel } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import { parsePrototypeRecord } from '../model/prototypeData';
import type { MobRecord } from '../model/prototypeRecord';

export interface MobChoice {
  readonly vnum: number;
  readonly name: string;
}

export const MOB_SOURCE_TITLE = 'Load procedures from another mob';
export const LOADING_MOBS = 'Loading mobs…';
export const READING_MOB_PROCEDURES = 'Reading mob procedures…';
export const NO_NAMED_PROCEDURES = 'No named procedures';
export const MOB_SEARCH_PLACEHOLDER = 'Search by mob name or #number';
const MATCH_LIMIT = 20;

/** The mobs of a list answer; pairs without a whole number and a name are dropped. */
export const mobChoices = (rows: readonly (readonly unknown[])[]): MobChoice[] =>
  rows.flatMap(([vnum, name]) =>
    Number.isSafeInteger(vnum) && typeof name === 'string' ? [{ vnum: vnum as number, name }] : [],
  );

const searchText = (query: string): string => query.trim().replace(/^#/, '').trim().toLowerCase();

/** The first twenty mobs whose "<vnum> <name>" contains the search, a leading "#" ignored. */
export function mobMatches(mobs: readonly MobChoice[], query: string): MobChoice[] {
  const wanted = searchText(query);
  if (wanted === '') return [];
  return mobs.filter((mob) => `${mob.vnum} ${mob.name}`.toLowerCase().includes(wanted)).slice(0, MATCH_LIMIT);
}

export const mobChoiceLabel = (mob: MobChoice): string => `#${mob.vnum} · ${mob.name}`;

/** The mob number a plain-number search names, which is offered as "Preview mob #<n>". */
export function previewVnum(query: string): number | undefined {
  const wanted = searchText(query);
  return /^\d+$/.test(wanted) && Number.isSafeInteger(Number(wanted)) ? Number(wanted) : undefined;
}

export const previewMobLabel = (vnum: number): string => `Preview mob #${vnum}`;

export const mobPreviewLine = (vnum: number, short: string): string => `#${vnum} · ${short}`;

/** The labels of a mob's procedures as the preview lists them; its Forge controls are loot, not procedures. */
export const mobProcedureLabels = (list: readonly ProcedureEntry[]): string[] =>
  list.filter((entry) => !isForgeControl(entry[0])).map((entry) => procedureLabel(entry[0]));

/** Every mob of the game, for the search; read once per panel. */
export const loadMobChoices = async (client: BuilderClient): Promise<MobChoice[]> =>
  mobChoices(await list(client, 'mob', -1));

/** What a mob's preview shows and what "Load Procs" takes from it. */
export interface MobProcedurePreview {
  readonly vnum: number;
  readonly line: string;
  /** The labels of its procedures, or "No named procedures". */
  readonly labels: readonly string[];
  readonly entries: readonly ProcedureEntry[];
}

/** One mob's procedures, read from its saved record. */
export async function readMobProcedures(client: BuilderClient, vnum: number): Promise<MobProcedurePreview> {
  const record = parsePrototypeRecord(await preview(client, 'mob', vnum)) as MobRecord;
  const entries = (record.specs?.list ?? []).filter((entry) => !isForgeControl(entry[0]));
  const labels = mobProcedureLabels(entries);
  return {
    vnum,
    line: mobPreviewLine(vnum, record.short),
    labels: labels.length > 0 ? labels : [NO_NAMED_PROCEDURES],
    entries,
  };
}
