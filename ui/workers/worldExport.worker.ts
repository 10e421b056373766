/** The world-export worker: parses, checks and stores the world exports of one load, in the order asked. */
import { createWorldExportDesk, type WorldExportRequest } from '../map/worldExportJob';

const desk = createWorldExportDesk();
let queue = Promise.resolve();

self.addEventListener('message', ({ data }: MessageEvent<WorldExportRequest>) => {
  queue = queue.then(async () => self.postMessage(await desk(data)));
});
