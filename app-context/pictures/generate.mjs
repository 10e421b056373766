import { mkdirSync, readdirSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Worker } from 'node:worker_threads';
import { allPictures, pictureFolders } from './catalogue.mjs';

const codeFolder = dirname(fileURLToPath(import.meta.url));

/** When the code that draws the pictures last changed: every module of this folder counts. */
function codeTime() {
  return Math.max(...readdirSync(codeFolder).map((name) => statSync(join(codeFolder, name)).mtimeMs));
}

function isUpToDate(path, since) {
  try {
    return statSync(path).mtimeMs >= since;
  } catch {
    return false;
  }
}

/** Paints every picture that is missing or older than the code that draws it (every picture with `force`)
 * on a few worker threads, and resolves to the number painted. */
export async function generatePictures({ force }) {
  const since = codeTime();
  const pictures = allPictures().filter((picture) => force || !isUpToDate(picture.path, since));
  if (pictures.length === 0) return 0;
  for (const folder of pictureFolders) mkdirSync(folder, { recursive: true });

  // The largest pictures first, spread over a few threads, so the slowest ones do not finish last alone.
  pictures.sort((a, b) => b.width * b.height - a.width * a.height);
  const threads = Math.max(1, Math.min(availableParallelism(), 8, pictures.length));
  let next = 0;
  await Promise.all(
    Array.from(
      { length: threads },
      () =>
        new Promise((resolve, reject) => {
          const worker = new Worker(new URL('./painter.mjs', import.meta.url));
          let finished = false;
          const feed = () => {
            if (next < pictures.length) {
              worker.postMessage(pictures[next++]);
            } else {
              finished = true;
              void worker.terminate();
            }
          };
          worker.on('message', feed);
          worker.on('error', reject);
          // A thread that ends before it was told to has left pictures unpainted.
          worker.on('exit', (code) =>
            finished
              ? resolve()
              : reject(new Error(`a painting thread stopped early with exit code ${code}`)),
          );
          feed();
        }),
    ),
  );
  return pictures.length;
}
