/**
 * The implementors' shared world map layout as the game keeps it: reading it ("Builder.WorldMap.Get") and
 * saving it ("Builder.WorldMap.Set"), from the main window straight over the character's engine interface
 * or from a pop-out through its main window.
 */
import { directReply, findPackage, messageOf } from '../../session/builder/builderClient';
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import type { SessionData } from '../../session/sessionData';
import { zoneArtworkKinds, type ZoneArtworkKind } from '../artworkKinds';
import { parseArtworkLayout, type ArtworkLayout } from '../zoneInfo';

export const worldMapTexts = {
  cannotEdit: 'Connect an implementor to arrange the world map.',
  noLayout: 'The game did not return the shared map layout. Update the game server before using this editor.',
} as const;

const IMPLEMENTOR_LEVEL = 40;

type Ask = (method: string, params: Readonly<Record<string, unknown>>) => Promise<unknown>;

/** What the editor needs of the chosen character's session, in the main window or in a pop-out. */
export interface WorldMapEditorSession {
  readonly data: Pick<SessionData, 'state' | 'status'>;
  /** The main window's session: true on the engine interface. */
  readonly directApi?: boolean;
  readonly request?: Ask;
  /** A pop-out's mirror: present only when its main window relays shared-map requests for it. */
  readonly requestWorldMap?: Ask;
}

/** Zone centre in cells. */
export interface SharedPosition {
  readonly zone: number;
  readonly x: number;
  readonly y: number;
}

export interface SharedArtwork {
  readonly zone: number;
  readonly kind: ZoneArtworkKind;
  readonly layout?: ArtworkLayout;
}

/** The four checks that make a zone's approval complete. */
export interface ZoneReview {
  readonly revamped: boolean;
  readonly bosses: boolean;
  readonly loot: boolean;
  readonly playtested: boolean;
}

export const zoneReviewChecks = ['revamped', 'bosses', 'loot', 'playtested'] as const;

/** The game's "Builder.WorldMap" package. */
export interface SharedWorldMap {
  readonly revision: string;
  readonly positions: readonly SharedPosition[];
  readonly hidden: readonly number[];
  readonly artwork: readonly SharedArtwork[];
  readonly reviews?: readonly (ZoneReview & { readonly zone: number })[];
}

/** One zone's entry of a save. */
export interface SharedZoneEntry extends SharedPosition {
  /** The picture's kind; empty for none. */
  readonly artwork: string;
  /** Null puts the picture back to its default square. */
  readonly artworkLayout?: ArtworkLayout | null;
  readonly review?: ZoneReview;
  readonly hidden?: boolean;
}

export interface SharedWorldMapSave {
  readonly revision: string;
  readonly positions: readonly SharedZoneEntry[];
}

/** The session's way to the game's shared-map requests, or none when it may not edit the shared map. */
function askOf(session: WorldMapEditorSession | null | undefined): Ask | undefined {
  if (!session || session.data.state !== 'connected') return undefined;
  const level = session.data.status?.level;
  if (typeof level !== 'number' || level < IMPLEMENTOR_LEVEL) return undefined;
  if (session.directApi && session.request) return session.request.bind(session);
  return session.requestWorldMap;
}

/** A connected implementor who can reach the engine, directly or through the main window. */
export const canEditWorldMap = (session: WorldMapEditorSession | null | undefined): boolean =>
  askOf(session) !== undefined;

const kinds: ReadonlySet<string> = new Set(zoneArtworkKinds);
const isFinite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function positionOf(value: unknown): SharedPosition[] {
  return isJsonRecord(value) && isWhole(value.zone) && isFinite(value.x) && isFinite(value.y)
    ? [{ zone: value.zone, x: value.x, y: value.y }]
    : [];
}

function artworkOf(value: unknown): SharedArtwork[] {
  if (
    !isJsonRecord(value) ||
    !isWhole(value.zone) ||
    typeof value.kind !== 'string' ||
    !kinds.has(value.kind)
  )
    return [];
  const layout = parseArtworkLayout(value.layout);
  return [{ zone: value.zone, kind: value.kind as ZoneArtworkKind, ...(layout && { layout }) }];
}

function reviewOf(value: unknown): (ZoneReview & { zone: number })[] {
  if (!isJsonRecord(value) || !isWhole(value.zone)) return [];
  const [revamped, bosses, loot, playtested] = zoneReviewChecks.map((check) => value[check] === true);
  return [{ zone: value.zone, revamped, bosses, loot, playtested }];
}

/** The shared layout of a reply's events; entries that are not valid are dropped. */
export function parseSharedWorldMap(reply: unknown): SharedWorldMap {
  const { events } = directReply(reply);
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result?.ok === false) throw new Error(messageOf(result, worldMapTexts.noLayout));
  const data = findPackage(events, 'Builder.WorldMap')?.data;
  if (
    !data ||
    typeof data.revision !== 'string' ||
    !Array.isArray(data.positions) ||
    !Array.isArray(data.hidden) ||
    !Array.isArray(data.artwork)
  )
    throw new Error(worldMapTexts.noLayout);
  const hidden = (data.hidden as unknown[]).filter(isWhole);
  return {
    revision: data.revision,
    positions: (data.positions as unknown[]).flatMap(positionOf),
    hidden,
    artwork: (data.artwork as unknown[]).flatMap(artworkOf),
    ...(Array.isArray(data.reviews) && { reviews: (data.reviews as unknown[]).flatMap(reviewOf) }),
  };
}

/** Reads the shared layout, or saves `save` and gives the layout the game keeps after it. */
export async function worldMapRequest(
  session: WorldMapEditorSession | null | undefined,
  save?: SharedWorldMapSave,
): Promise<SharedWorldMap> {
  const ask = askOf(session);
  if (!ask) throw new Error(worldMapTexts.cannotEdit);
  const reply = save
    ? await ask('Builder.WorldMap.Set', { revision: save.revision, positions: save.positions })
    : await ask('Builder.WorldMap.Get', {});
  return parseSharedWorldMap(reply);
}
