/**
 * The kinds of zone artwork: one picture each, on the world map and in every artwork selector. The list is
 * kept once, in app-context/artwork-kinds.json, which the simulator, the picture generator and the asset
 * packer read too.
 */
import kinds from '../../app-context/artwork-kinds.json';

/** The zone pictures, in the order every artwork selector lists them. */
export const zoneArtworkKinds: readonly string[] = kinds;

/** One of `zoneArtworkKinds`: whatever comes from outside is checked against the list where it enters. */
export type ZoneArtworkKind = string;
