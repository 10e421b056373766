/**
 * The views the Build window hosts besides the world view's list and form: which one is open, the tabs that
 * lead to them, and where a request from outside starts. One view is open at a time; Zone commands and the
 * zones table take the place of the form column, while Help, Scripts and Assemblies take the whole body.
 */
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import type { ScriptRequest } from '../scripts/ScriptsTab';
import type { OpenPrototype } from './unsavedWork';
import { ALL_ZONES, zoneHolding, type BuildZone } from './zoneChoice';

export type BuildView =
  | { readonly name: 'world' }
  | { readonly name: 'help'; readonly topic: string }
  | { readonly name: 'scripts'; readonly request: ScriptRequest | null }
  | { readonly name: 'assemblies'; readonly recipe: number | 'new' | null }
  | { readonly name: 'zones' }
  /** Zone commands of the chosen zone, for one room (null for the whole zone), scrolled to a line. */
  | { readonly name: 'zoneCommands'; readonly room: number | null; readonly line?: number };

export type ViewName = BuildView['name'];

export const WORLD: BuildView = { name: 'world' };

/** A tab of the Build window: a kind's list, or a view. */
export type BuildTab = PrototypeKind | Exclude<ViewName, 'world'>;

export const tabLabels: Readonly<Record<BuildTab, string>> = {
  room: 'Rooms',
  mob: 'Mobs',
  obj: 'Objects',
  zones: 'Zones',
  scripts: 'Scripts',
  assemblies: 'Assemblies',
  help: 'Help',
  zoneCommands: 'Zone commands',
};

/** The tabs in the order the strip shows them. */
export const tabOrder: readonly BuildTab[] = [
  'room',
  'mob',
  'obj',
  'zones',
  'scripts',
  'assemblies',
  'help',
  'zoneCommands',
];

export const ZONE_COMMANDS_TIP = 'What loads in this zone at each reset: mobs, objects, gear, doors';

export const isKindTab = (tab: BuildTab): tab is PrototypeKind =>
  tab === 'room' || tab === 'mob' || tab === 'obj';

/** The tab shown selected: the open view's, else the kind's. */
export const selectedTab = (view: BuildView, kind: PrototypeKind): BuildTab =>
  view.name === 'world' ? kind : view.name;

/** The views that keep the world view's list column beside them. */
export const keepsListColumn = (view: BuildView): boolean =>
  view.name === 'world' || view.name === 'zones' || view.name === 'zoneCommands';

/** Where Zone commands start when the window is opened on them. */
export interface ZoneCommandsRequest {
  readonly room: number | null;
  readonly zone?: number | null;
  readonly line?: number;
}

/** The views a request from outside may open the window on. */
export interface ViewStart {
  readonly initialHelp?: string;
  readonly initialScript?: number | null;
  readonly initialAssembly?: number | 'new' | null;
  readonly zoneCommands?: ZoneCommandsRequest;
}

/** The view the window starts on; a script request gets the first request id. */
export function initialView(start: ViewStart): BuildView {
  if (start.initialHelp !== undefined) return { name: 'help', topic: start.initialHelp };
  if (start.initialScript !== undefined)
    return {
      name: 'scripts',
      request: start.initialScript === null ? null : { id: 1, vnum: start.initialScript },
    };
  if (start.initialAssembly !== undefined) return { name: 'assemblies', recipe: start.initialAssembly };
  if (start.zoneCommands) {
    const { room, line } = start.zoneCommands;
    return { name: 'zoneCommands', room, ...(line !== undefined && { line }) };
  }
  return WORLD;
}

/**
 * The room "This room's zone commands" is for: the open room when it lies in the chosen zone, else the
 * character's room when it does; null when the button is not offered.
 */
export function roomForZoneCommands(
  zones: readonly BuildZone[] | null,
  zone: number | null,
  open: OpenPrototype | null,
  here: number | null,
): number | null {
  if (!zones || zone === null || zone === ALL_ZONES) return null;
  const inZone = (vnum: number | null) => vnum !== null && zoneHolding(zones, vnum)?.vnum === zone;
  const openRoom = open?.saved.kind === 'room' ? open.saved.vnum : null;
  if (inZone(openRoom)) return openRoom;
  return inZone(here) ? here : null;
}
