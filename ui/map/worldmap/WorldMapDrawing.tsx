/**
 * The world layer of the world view, drawn at magnification 1 in pixels and scaled by its parent group:
 * zone outlines coloured by difficulty, their pictures, and the links between zones. Panning changes only
 * the parent's transform, so this layer is memoised and redrawn only when what it shows changes.
 */
import { memo, type KeyboardEvent } from 'react';
import { artworkUrl } from '../artwork';
import type { ZoneArtworkKind } from '../artworkKinds';
import type { LayoutLink, WorldLayout } from '../layout/worldLayoutTypes';
import type { WorldZone } from '../world';
import { zoneDifficultyBand, zoneLevelText, type ArtworkLayout } from '../zoneInfo';
import { artworkRect, CELL_PX, linkCurve, smoothOutline } from './worldMapGeometry';

const SHORT_LINK_CELLS = 12;

/** The picture and its placing of each zone that has one. */
export interface ZoneArt {
  readonly kind: ZoneArtworkKind;
  readonly layout: ArtworkLayout | undefined;
}

export interface WorldMapDrawingProps {
  readonly layout: WorldLayout;
  readonly zones: ReadonlyMap<number, WorldZone>;
  readonly art: ReadonlyMap<number, ZoneArt>;
  readonly hovered: number | null;
  readonly selected: number | null;
  /** Zones marked as hidden while editing. */
  readonly hidden: ReadonlySet<number>;
  readonly onZoneKey: (zone: number, event: KeyboardEvent) => void;
  readonly onZoneFocus: (zone: number | null) => void;
}

export const zoneButtonLabel = (zone: WorldZone) =>
  `${zone.name}, ${zoneLevelText(zone.info)}. Click to select; double-click or Enter to open.`;

const touches = (link: LayoutLink, zone: number | null) =>
  zone !== null && (link.fromZone === zone || link.toZone === zone);

function linkLength(layout: WorldLayout, link: LayoutLink): number | undefined {
  const a = layout.rooms.get(link.from);
  const b = layout.rooms.get(link.to);
  return a && b ? Math.hypot(b[0] - a[0], b[1] - a[1]) : undefined;
}

export const WorldMapDrawing = memo(function WorldMapDrawing(props: WorldMapDrawingProps) {
  const { layout, zones, art, hovered, selected, hidden } = props;
  const unit = CELL_PX / layout.outlineScale;
  const focus = hovered ?? selected;
  const partners = new Set<number>();
  const links = layout.links.flatMap((link, i) => {
    const length = linkLength(layout, link);
    if (length === undefined) return [];
    const short = link.true && length <= SHORT_LINK_CELLS;
    if (touches(link, hovered) || touches(link, selected)) {
      partners.add(link.fromZone);
      partners.add(link.toZone);
    }
    if (!short && !touches(link, focus)) return [];
    const [x0, y0] = layout.rooms.get(link.from) as readonly [number, number];
    const [x1, y1] = layout.rooms.get(link.to) as readonly [number, number];
    return [
      <path
        key={i}
        className={short ? 'wm-link' : 'wm-link far'}
        d={linkCurve(x0 * CELL_PX, y0 * CELL_PX, x1 * CELL_PX, y1 * CELL_PX)}
      />,
    ];
  });
  const shapes = [...layout.zones.values()].flatMap((place) => {
    const zone = zones.get(place.vnum);
    if (!zone) return [];
    const hot = place.vnum === hovered || place.vnum === selected || partners.has(place.vnum);
    const current = place.vnum === selected && (hovered === null || hovered === selected);
    const classes = [
      'wm-zone',
      `band-${zoneDifficultyBand(zone.info)}`,
      hot && 'hot',
      current && 'current',
      hidden.has(place.vnum) && 'hidden-zone',
    ].filter(Boolean);
    const picture = art.get(place.vnum);
    const url = picture && artworkUrl(picture.kind);
    const rect = picture && artworkRect(place, layout.outlineScale, picture.layout);
    return [
      <g
        key={place.vnum}
        className={classes.join(' ')}
        data-zone={place.vnum}
        role="button"
        tabIndex={0}
        aria-label={zoneButtonLabel(zone)}
        aria-pressed={place.vnum === selected}
        onKeyDown={(event) => props.onZoneKey(place.vnum, event)}
        onFocus={() => props.onZoneFocus(place.vnum)}
        onBlur={() => props.onZoneFocus(null)}
      >
        {place.outline.map((polygon, i) => (
          <path key={i} className="wm-outline" d={smoothOutline(polygon, unit)} />
        ))}
        {url && rect && (
          <image
            className="wm-art"
            data-art={place.vnum}
            href={url}
            x={rect.x}
            y={rect.y}
            width={rect.w}
            height={rect.h}
            preserveAspectRatio="xMidYMid meet"
          />
        )}
      </g>,
    ];
  });
  return (
    <>
      <g className="wm-zones">{shapes}</g>
      <g className="wm-links">{links}</g>
    </>
  );
});
