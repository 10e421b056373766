/**
 * Where the game's engine interface is: the live and the development game host from the shared endpoint
 * configuration, path "/api/v1/session".
 *
 * A development, test or demo build may point both addresses at a local engine (the simulator) by building
 * with VITE_ENGINE_URL set to a local engine address such as ws://127.0.0.1:4401/api/v1/session. Only such
 * a loopback address is taken, so a build setting can never send a player's login to a foreign host. A test
 * build made with VITE_ENGINE_URL=served takes the address from the page shell ("engine"), so one build
 * serves simulators on any port.
 */
import endpoints from '../../app-context/endpoints.json';
import { buildOrServedSetting } from '../common/servedSetting';

const ENGINE_PATH = '/api/v1/session';

/** "ws://127.0.0.1:<port>/api/v1/session" or the same with "localhost", the port 1 to 65535. */
function isLocalEngineUrl(url: string): boolean {
  const match = /^ws:\/\/(?:127\.0\.0\.1|localhost):(\d{1,5})\/api\/v1\/session$/.exec(url);
  if (match === null) return false;
  const port = Number(match[1]);
  return port >= 1 && port <= 65535;
}

function localEngineOverride(): string | undefined {
  // Absent outside a Vite build (benchmarks run the modules directly).
  const configured = buildOrServedSetting(import.meta.env?.VITE_ENGINE_URL, 'engine');
  return typeof configured === 'string' && isLocalEngineUrl(configured) ? configured : undefined;
}

const override = localEngineOverride();

/** The live game's engine interface. */
const liveEngineUrl = override ?? `wss://${endpoints.liveGameHost}${ENGINE_PATH}`;

/** The development server's engine interface. */
const devEngineUrl = override ?? `wss://${endpoints.developmentGameHost}${ENGINE_PATH}`;

/** "development" gives the development server; every other target the live game. */
export function engineApiUrl(target = 'direct'): string {
  return target === 'development' ? devEngineUrl : liveEngineUrl;
}

/**
 * The engine interfaces a deployment service may be trusted through: the live and development game hosts
 * whatever the build points at, and the one local engine the page's security policy lets it reach.
 */
export const trustedEngineUrls: readonly string[] = [
  `wss://${endpoints.liveGameHost}${ENGINE_PATH}`,
  `wss://${endpoints.developmentGameHost}${ENGINE_PATH}`,
  `ws://${endpoints.localEngine}${ENGINE_PATH}`,
];
