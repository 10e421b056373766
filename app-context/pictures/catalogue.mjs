import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { artworkScenes, artworkSize } from './artwork.mjs';
import { Canvas } from './canvas.mjs';
import { encodePng } from './encode.mjs';
import { seededRandom } from './random.mjs';

const repositoryRoot = fileURLToPath(new URL('../../', import.meta.url));

// Each family of pictures: the folder the web build takes it from, its file type, its scenes by name, the
// size of each and how its pixels are stored.
const families = {
  artwork: {
    folder: join(repositoryRoot, 'ui', 'generated', 'artwork'),
    extension: 'png',
    scenes: artworkScenes,
    size: (name) => [artworkSize(name), artworkSize(name)],
    encode: encodePng,
  },
};

/** The folders the pictures are written to. */
export const pictureFolders = Object.values(families).map((family) => family.folder);

/** Every picture the build needs, as plain data that can be posted to a worker thread. */
export function allPictures() {
  return Object.entries(families).flatMap(([family, { folder, extension, scenes, size }]) =>
    Object.keys(scenes).map((name) => {
      const [width, height] = size(name);
      return { family, name, path: join(folder, `${name}.${extension}`), width, height };
    }),
  );
}

/** The file contents of one picture of `allPictures`; the same picture always gives the same bytes, as its
 * random choices come from a generator seeded with its family and name. */
export function paint({ family, name, width, height }) {
  const { scenes, encode } = families[family];
  const canvas = new Canvas(width, height);
  scenes[name](canvas, seededRandom(`${family}:${name}`));
  return encode(canvas);
}
