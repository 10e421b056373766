import { renameSync, writeFileSync } from 'node:fs';
import { parentPort } from 'node:worker_threads';
import { paint } from './catalogue.mjs';

// A worker thread: paints and writes each picture it is sent, then answers with the picture's name. The file
// is written under a temporary name and renamed, so an interrupted run never leaves a half-written picture
// that a later run would take as up to date.
parentPort.on('message', (picture) => {
  const temporary = `${picture.path}.${process.pid}.tmp`;
  writeFileSync(temporary, paint(picture));
  renameSync(temporary, picture.path);
  parentPort.postMessage(picture.name);
});
