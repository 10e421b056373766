/**
 * The live zone drop rules and the read-only Forge view's texts for them: a chance typed in percent, the
 * save and removal of a rule, and the zones a rule can still be added for.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { forgeZone, forgeZones } from '../../session/builder/lootRequests';
import type { ZoneRow } from '../zones/zoneRow';
import { forgeZoneRulesOf, zoneChancePercent, type ForgeZoneRule, type ForgeZoneRules } from './forgeTables';

export const ZONE_CHANCE_OUT_OF_RANGE = 'The chance must be between 0.1 and 100 percent.';
export const NO_ZONE_RULES = 'No zone drops forged gear yet.';
/** The chance a zone added from the list starts with, in percent. */
export const ADDED_ZONE_CHANCE = '2';

/** What a chance input keeps of typed text: digits and ".". */
export const zoneChanceText = (typed: string): string => typed.replace(/[^\d.]/g, '');

/** A chance typed in percent as tenths, rounded; undefined for anything that is no number within 1 to 1000. */
export function zoneChanceTenths(text: string): number | undefined {
  const tenths = text.trim() === '' ? NaN : Math.round(Number(text) * 10);
  return tenths >= 1 && tenths <= 1000 ? tenths : undefined;
}

/** A rule's chance as the input shows it before any draft. */
export const zoneChanceDraft = (rule: ForgeZoneRule): string => String(rule.chance / 10);

export const zoneRuleName = (rule: Pick<ForgeZoneRule, 'zone' | 'name'>): string =>
  rule.name || `Zone ${rule.zone}`;

export const readForgeZoneRules = async (client: BuilderClient): Promise<ForgeZoneRules> =>
  forgeZoneRulesOf(await forgeZones(client));

/** Saves a zone's rule with a look and a typed chance; gives the new rules and the note. */
export async function saveZoneRule(
  client: BuilderClient,
  zone: number,
  theme: string,
  chanceText: string,
): Promise<{ rules: ForgeZoneRules; note: string }> {
  const chance = zoneChanceTenths(chanceText);
  if (chance === undefined) throw new Error(ZONE_CHANCE_OUT_OF_RANGE);
  const saved = await forgeZone(client, { zone, theme, chance, cap: 'ultra' });
  return { rules: forgeZoneRulesOf(saved.zones), note: `Zone ${zone} saved.` };
}

export async function removeZoneRule(
  client: BuilderClient,
  zone: number,
): Promise<{ rules: ForgeZoneRules; note: string }> {
  const saved = await forgeZone(client, { zone, off: 1 });
  return { rules: forgeZoneRulesOf(saved.zones), note: `Zone ${zone} no longer drops forged gear.` };
}

const shownName = (name: string) => name.replace(/~+$/, '').trim();

/** The builder's zones that have no rule yet, labelled "<name> (<vnum>)". */
export const zonesWithoutRule = (zones: readonly Pick<ZoneRow, 'vnum' | 'name'>[], rules: ForgeZoneRules) =>
  zones.flatMap((zone) =>
    zone.vnum === undefined || rules.rules.some((rule) => rule.zone === zone.vnum)
      ? []
      : [{ vnum: zone.vnum, label: `${shownName(zone.name)} (${zone.vnum})` }],
  );

/** The read-only view's account of the zone rules it was sent. */
export const zoneDropsIntro = (rules: number, zones: number): string =>
  `The engine returned ${rules} zone-drop rule${rules === 1 ? '' : 's'} through the C-compatible Forge.Zones response. The zone overview is a separate paged view of all ${zones} zones visible to this builder.`;

/** A rule as a read-only row: zone, look, chance. */
export const zoneDropCells = (rule: ForgeZoneRule): readonly string[] => [
  `${zoneRuleName(rule)} (${rule.zone})`,
  rule.theme,
  `${zoneChancePercent(rule.chance)}%`,
];

/** A zone of the overview: zone, room range, reset, mode, auto exits, effective Forge rule. */
export const zoneOverviewCells = (zone: ZoneRow): readonly string[] => [
  `${shownName(zone.name)} (${zone.vnum ?? ''})`,
  `${zone.low}–${zone.high}`,
  `${zone.lifespan} min`,
  String(zone.mode),
  zone.autoexits ? 'On' : 'Off',
  zone.forge ? `${zone.forge.theme}, ${zoneChancePercent(zone.forge.chance)}%` : 'Off',
];
