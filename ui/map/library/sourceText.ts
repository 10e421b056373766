/** How one source of an item reads, and what it links to. */
import type { IndexedCodex, ItemSource } from './codexIndex';
import { sourceLabels } from './libraryTables';

export interface SourceText {
  readonly text: string;
  /** The mobile the text names, to open. */
  readonly mob?: number;
  /** The container item the text names, to open. */
  readonly item?: number;
}

function zoneNames(codex: IndexedCodex, zones: Iterable<number>): string {
  const names = [...zones].map((vnum) => codex.zone.get(vnum)?.name ?? `zone ${vnum}`);
  return names.length > 0 ? ` (${names.join(', ')})` : '';
}

/** The zones of the rooms of every shop this mobile keeps, each once. */
function shopZones(codex: IndexedCodex, keeper: number): Set<number> {
  const zones = new Set<number>();
  for (const shop of codex.shops) {
    const zone = shop.keeper === keeper ? codex.zoneOf(shop.room) : undefined;
    if (zone !== undefined) zones.add(zone);
  }
  return zones;
}

export function sourceText(codex: IndexedCodex, source: ItemSource): SourceText {
  if (source.how === 'room') {
    const zone = codex.zoneOf(source.vnum);
    return {
      text: `${sourceLabels.room} ${source.vnum}${zone === undefined ? '' : zoneNames(codex, [zone])}`,
    };
  }
  if (source.how === 'inside') {
    const name = codex.item.get(source.vnum)?.name ?? `object ${source.vnum}`;
    return { text: `${sourceLabels.inside} ${name}`, item: source.vnum };
  }
  const name = codex.mob.get(source.vnum)?.name ?? `mobile ${source.vnum}`;
  const zones =
    source.how === 'shop' ? shopZones(codex, source.vnum) : (codex.mobZones.get(source.vnum) ?? []);
  return {
    text: `${sourceLabels[source.how] ?? source.how} ${name}${zoneNames(codex, zones)}`,
    mob: source.vnum,
  };
}
