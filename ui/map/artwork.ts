/**
 * The zone artwork of the world map: one picture per kind of place. The pictures are drawn at build time
 * (app-context/generate-pictures.mjs) and emitted with content-hashed names, "/assets/<kind>-<hash>.png".
 */

export const artworkKinds = [
  'arena',
  'canyon',
  'carnival',
  'castle',
  'cave',
  'city',
  'clock_tower',
  'crystal_tower',
  'desert',
  'estate',
  'forest',
  'foundry',
  'frozen_forest',
  'griffin_ranch',
  'grove',
  'inferno',
  'island',
  'jungle',
  'lighthouse',
  'monastery',
  'mountain_fortress',
  'mountains',
  'ninja_temple',
  'overworld',
  'prison',
  'pyramid',
  'river_of_the_dead',
  'ruins',
  'sea',
  'sky_realm',
  'spider_forest',
  'swamp',
  'temple',
  'tower',
  'town',
  'toy_town',
  'tundra',
  'underground_city',
  'viking_village',
  'volcano',
] as const;

export type ArtworkKind = (typeof artworkKinds)[number];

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
export function artworkUrl(kind: ArtworkKind): string | undefined {
  return urlByKind.get(kind);
}
