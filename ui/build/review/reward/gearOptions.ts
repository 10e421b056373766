/** What the game offers as the start of new named gear for a boss ("Builder.Reviews.GearOptions"). */
import { REVIEW_NEEDS_IMPLEMENTOR, REVIEW_REQUEST_FAILED } from '../reviewRequest';
import { findPackage, messageOf, type BuilderClient } from '../../../session/builder/builderClient';
import { isJsonRecord } from '../../../common/jsonShape';

export const GEAR_OPTIONS_UPDATE_NEEDED = 'New named gear needs the matching game update.';

export interface GearTemplate {
  readonly vnum: number;
  readonly name: string;
  readonly archetype: string;
  readonly level: number;
  readonly stats: string;
  readonly sameZone: boolean;
}

export interface GearOptions {
  readonly zone: number | null;
  /** Null when the zone has no free object number. */
  readonly nextVnum: number | null;
  readonly bossSize: number | null;
  readonly templates: readonly GearTemplate[];
  readonly existingNames: readonly string[];
  readonly inspiration: string;
}

const whole = (value: unknown): number | null => (Number.isInteger(value) ? (value as number) : null);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function templateOf(row: unknown): GearTemplate[] {
  if (!isJsonRecord(row) || whole(row.vnum) === null) return [];
  return [
    {
      vnum: row.vnum as number,
      name: text(row.name),
      archetype: text(row.archetype),
      level: whole(row.level) ?? 0,
      stats: text(row.stats),
      sameZone: row.sameZone === true,
    },
  ];
}

/** The options for a reward of `slot` dropped by boss `mob`; throws the game's refusal as a sentence. */
export async function gearOptions(client: BuilderClient, mob: number, slot: string): Promise<GearOptions> {
  const { events } = await client.direct(
    'Builder.Reviews.GearOptions',
    { mob, slot },
    REVIEW_NEEDS_IMPLEMENTOR,
  );
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result !== undefined && result.ok === false) throw new Error(messageOf(result, REVIEW_REQUEST_FAILED));
  const data = findPackage(events, 'Builder.Reviews.GearOptions')?.data;
  if (data === undefined || !Array.isArray(data.templates)) throw new Error(GEAR_OPTIONS_UPDATE_NEEDED);
  const templates = data.templates.flatMap(templateOf);
  return {
    zone: whole(data.zone),
    nextVnum: whole(data.nextVnum),
    bossSize: whole(data.bossSize),
    templates,
    // A game that sends no names in use still has its templates' names taken.
    existingNames: Array.isArray(data.existingNames)
      ? data.existingNames.filter((name): name is string => typeof name === 'string')
      : templates.map((template) => template.name),
    inspiration: text(data.inspiration),
  };
}
