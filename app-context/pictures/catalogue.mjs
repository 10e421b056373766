import { join } from 'node:path';
import artworkKinds from '../artwork-kinds.json' with { type: 'json' };
import { fileURLToPath } from 'node:url';
import { artworkScenes, artworkSize } from './artwork.mjs';
import { Canvas } from './canvas.mjs';
import { encodePng } from './encode.mjs';
import { seededRandom } from './random.mjs';

const repositoryRoot = fileURLToPath(new URL('../../', import.meta.url));

// Each family of pictures: the folder the web build takes it from, its file type, the names of its pictures,
// its scenes by name, the size of each and how its pixels are stored.
const families = {
  artwork: {
    folder: join(repositoryRoot, 'ui', 'generated', 'artwork'),
    extension: 'png',
    names: artworkKinds,
    scenes: artworkScenes,
    size: (name) => [artworkSize(name), artworkSize(name)],
    encode: encodePng,
  },
};

/** The folders the pictures are written to. */
export const pictureFolders = Object.values(families).map((family) => family.folder);

/** Every picture the build needs, as plain data that can be posted to a worker thread. */
export function allPictures() {
  return Object.entries(families).flatMap(([family, { folder, extension, names, scenes, size }]) => {
    const unlisted = Object.keys(scenes).filter((name) => !names.includes(name));
    const undrawn = names.filter((name) => !Object.hasOwn(scenes, name));
    if (unlisted.length > 0 || undrawn.length > 0) {
      throw new Error(
        `the ${family} scenes do not match its list: no scene for [${undrawn.join(', ')}], ` +
          `not listed [${unlisted.join(', ')}]`,
      );
    }
    return names.map((name) => {
      const [width, height] = size(name);
      return { family, name, path: join(folder, `${name}.${extension}`), width, height };
    });
  });
}

/** The file contents of one picture of `allPictures`; the same picture always gives the same bytes, as its
 * random choices come from a generator seeded with its family and name. */
export function paint({ family, name, width, height }) {
  const { scenes, encode } = families[family];
  const canvas = new Canvas(width, height);
  scenes[name](canvas, seededRandom(`${family}:${name}`));
  return encode(canvas);
}
