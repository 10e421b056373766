/**
 * The Lua worker: runs the one script the page sends it, then waits to be terminated. The run-time's
 * WebAssembly is fetched from our own assets as soon as the worker starts, while the request is on its way.
 */
import { LuaFactory } from 'wasmoon';
import glueUrl from 'wasmoon/dist/glue.wasm?url';
import { runLuaRequest, type LuaWorkerRequest } from './luaSandbox';

const factory = new LuaFactory(glueUrl);

self.addEventListener(
  'message',
  ({ data }: MessageEvent<LuaWorkerRequest>) => {
    void runLuaRequest(factory, data, (message) => self.postMessage(message));
  },
  { once: true },
);
