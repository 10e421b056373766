/**
 * The zone artwork of the world map: one picture per kind of place. The pictures are drawn at build time
 * (app-context/generate-pictures.mjs) and emitted with content-hashed names, "/assets/<kind>-<hash>.png".
 */

import type { ZoneArtworkKind } from './artworkKinds';

const pictureUrls = import.meta.glob<string>('../generated/artwork/*.png', {
  eager: true,
  query: '?url',
  import: 'default',
});

const urlByKind: ReadonlyMap<string, string> = new Map(
  Object.entries(pictureUrls).map(([path, url]) => [
    path.slice(path.lastIndexOf('/') + 1, -'.png'.length),
    url,
  ]),
);

/** The address of the kind's picture; undefined only when the build did not draw it. */
export function artworkUrl(kind: ZoneArtworkKind): string | undefined {
  return urlByKind.get(kind);
}
