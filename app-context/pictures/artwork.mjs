import { builtScenes } from './built-scenes.mjs';
import { wildScenes } from './wild-scenes.mjs';

/** The zone pictures of the world map by artwork kind. */
export const artworkScenes = { ...wildScenes, ...builtScenes };

// The large pictures are the zones a player sees most; the rest are drawn smaller.
const largeKinds = new Set([
  'canyon',
  'castle',
  'cave',
  'city',
  'desert',
  'forest',
  'frozen_forest',
  'grove',
  'inferno',
  'island',
  'jungle',
  'mountain_fortress',
  'mountains',
  'overworld',
  'pyramid',
  'river_of_the_dead',
  'ruins',
  'sea',
  'sky_realm',
  'spider_forest',
  'swamp',
  'temple',
  'town',
  'tundra',
  'underground_city',
  'volcano',
]);

/** The side in pixels of the square picture of `kind`. */
export function artworkSize(kind) {
  return largeKinds.has(kind) ? 1254 : 512;
}
