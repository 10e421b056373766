/** Runs a worker module in a Node worker thread, with the parts of a worker's `self` that it uses. */
import { parentPort, workerData } from 'node:worker_threads';

const port = parentPort;
if (port === null) throw new Error('This module runs only in a worker thread.');
const scope = Object.assign(new EventTarget(), {
  postMessage: (data: unknown) => port.postMessage(data),
});
Object.assign(globalThis, { self: scope });
await import(String(workerData));
// The port holds what arrives until it has a listener: nothing is lost while the module loads.
port.on('message', (data: unknown) => scope.dispatchEvent(new MessageEvent('message', { data })));
