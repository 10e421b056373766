/**
 * How the side panel's sections are arranged from the stored layout, and how the panel's own rearranging
 * is stored back. The panel works on {order, hidden, heights}; the layout keeps the older single switches
 * and the map height beside the newer order and heights, and both must stay in step.
 */
import { dockSections, type DockSection, type LayoutSettings } from '../layout';

export interface DockArrangement {
  readonly order: readonly DockSection[];
  readonly hidden: readonly DockSection[];
  readonly heights: { readonly [Section in DockSection]?: number };
}

/** Heights of the sections before the user sizes them, in pixels. */
export const defaultDockHeights = { map: 260, room: 200, meters: 160 } as const;

const mapSecondOrder: readonly DockSection[] = ['party', 'map', 'room', 'meters'];

/** The default order, or the older "map at the bottom" form of it. */
function defaultOrder(layout: Pick<LayoutSettings, 'mapPosition'>): readonly DockSection[] {
  return layout.mapPosition === 'bottom' ? mapSecondOrder : dockSections;
}

/**
 * The panel's arrangement. While the room map has its own window the map section stays hidden whatever
 * the layout says.
 */
export function dockArrangement(layout: LayoutSettings, roomMapOpen: boolean): DockArrangement {
  const order =
    layout.dockOrder && layout.dockOrder.length === dockSections.length
      ? layout.dockOrder
      : defaultOrder(layout);
  const hiddenWhen: Record<DockSection, boolean> = {
    map: !layout.miniMap || roomMapOpen,
    party: !layout.partyVisible,
    room: !layout.roomVisible,
    meters: layout.metersVisible === false,
  };
  return {
    order,
    hidden: dockSections.filter((section) => hiddenWhen[section]),
    heights: { ...defaultDockHeights, ...layout.dockHeights, map: layout.mapHeight },
  };
}

/**
 * On a narrow screen the panel shows the one section of the current view, in the default order and default
 * heights, and cannot be rearranged.
 */
export function narrowDockArrangement(view: DockSection): DockArrangement {
  return {
    order: dockSections,
    hidden: dockSections.filter((section) => section !== view),
    heights: { ...defaultDockHeights },
  };
}

/**
 * The layout change that stores a rearranged panel. While the room map has its own window the map section
 * is hidden by that, not by the user, so the map switch keeps its value.
 */
export function layoutFromDock(
  arrangement: DockArrangement,
  layout: LayoutSettings,
  roomMapOpen: boolean,
): Partial<LayoutSettings> {
  const shown = (section: DockSection) => !arrangement.hidden.includes(section);
  return {
    dockOrder: arrangement.order,
    dockHeights: arrangement.heights,
    mapHeight: arrangement.heights.map ?? layout.mapHeight,
    miniMap: roomMapOpen ? layout.miniMap : shown('map'),
    partyVisible: shown('party'),
    roomVisible: shown('room'),
    metersVisible: shown('meters'),
  };
}

/** Whether each section is switched on in the layout (an absent switch counts as on). */
export function dockSwitches(layout: LayoutSettings): Readonly<Record<DockSection, boolean>> {
  return {
    map: layout.miniMap,
    party: layout.partyVisible !== false,
    room: layout.roomVisible !== false,
    meters: layout.metersVisible !== false,
  };
}

const switchNames = {
  map: 'miniMap',
  party: 'partyVisible',
  room: 'roomVisible',
  meters: 'metersVisible',
} as const satisfies Record<DockSection, keyof LayoutSettings>;

/** The layout change that flips one section's switch. */
export const dockToggled = (layout: LayoutSettings, section: DockSection): Partial<LayoutSettings> => ({
  [switchNames[section]]: !dockSwitches(layout)[section],
});
