/**
 * The zone information card: the zone's difficulty band, level text, size, reachability, about text, bosses
 * and forged-loot style. The Map window shows it for the shown zone, the world view as its hover card and
 * the builders' zone settings beside the zone's fields.
 */
import './mapViews.css';
import type { WorldZone } from '../world';
import { zoneDifficultyBand, zoneLevelText, type ZoneForge } from '../zoneInfo';

export interface ZoneCardProps {
  readonly zone: WorldZone;
  /** The zone's room count; no chip without it. */
  readonly rooms?: number;
  /** The viewed character is in this zone. */
  readonly here?: boolean;
  /** The short form of a hover card. */
  readonly compact?: boolean;
  /** The world layout could not link the zone to the rest on foot. */
  readonly isolated?: boolean;
}

const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

/** "Standard" for the default theme, else "<Theme> style · <chance>% per kill". */
export function forgedLootText(forge: ZoneForge): string {
  if (forge.theme === 'default') return 'Standard';
  const theme = forge.theme.replace(/[_-]/g, ' ').split(' ').map(capitalised).join(' ');
  const chance = Number.isInteger(forge.chance) ? String(forge.chance) : forge.chance.toFixed(1);
  return `${theme} style · ${chance}% per kill`;
}

export function ZoneCard({ zone, rooms, here = false, compact = false, isolated = false }: ZoneCardProps) {
  const { info } = zone;
  const band = zoneDifficultyBand(info);
  const unreachable = isolated || info?.place === 'shelf';
  return (
    <article className={compact ? 'zone-card compact' : 'zone-card'} aria-label={zone.name}>
      <h3>
        <span className={`band-dot band-${band}`} aria-hidden="true" />
        {zone.name}
        {here && <span className="zone-here">You are here</span>}
      </h3>
      <p className="zone-chips">
        <span className={`chip band-${band}`}>{zoneLevelText(info)}</span>
        {rooms !== undefined && <span className="chip">{rooms} rooms</span>}
        {unreachable && <span className="chip">Not reachable on foot</span>}
        {info?.place === 'hidden' && <span className="chip">Hidden from world map</span>}
      </p>
      {info && info.about !== '' && <p className="zone-about">{info.about}</p>}
      {info && info.bosses.length > 0 && (
        <section className="zone-bosses">
          <h4>Bosses</h4>
          <ul>
            {info.bosses.map((boss) => (
              <li key={boss.vnum}>
                {boss.name} L{boss.level}
              </li>
            ))}
          </ul>
        </section>
      )}
      {info?.forge && (
        <section className="zone-forge">
          <h4>Forged loot</h4>
          <p>{forgedLootText(info.forge)}</p>
        </section>
      )}
    </article>
  );
}
