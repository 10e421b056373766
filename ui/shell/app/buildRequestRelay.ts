/**
 * The Build window's requests as they arise, told to the view that owns the window: a builder's edit
 * commands typed in build mode, and clicks on the references in a window's game text.
 */
import { Listeners } from '../../common/listeners';
import type { GameSession } from '../../session/gameSession';
import { buildCommandInterceptor, referenceBuildRequest, type BuildRequest } from './buildRequests';

export class BuildRequestRelay {
  private readonly listeners = new Listeners<[request: BuildRequest]>();

  /** `buildMode` reads whether build mode is on at the moment a command is typed. */
  constructor(private readonly buildMode: () => boolean) {}

  /**
   * With build mode on, a builder's edit commands in this session open the client's editors instead of the
   * game's. Returns the function that gives the session its commands back.
   */
  attach(session: GameSession): () => void {
    session.commandInterceptor = buildCommandInterceptor(session, this.buildMode, (request) =>
      this.listeners.emit(request),
    );
    return () => {
      session.commandInterceptor = undefined;
    };
  }

  /** A click on a reference in window `id`'s game text: a request when the client has an editor for it. */
  openReference(id: string, kind: string, vnum: number, raw: string): void {
    const request = referenceBuildRequest(id, kind, vnum, raw);
    if (request) this.listeners.emit(request);
  }

  /** Calls `listener` with every request; returns the function that stops it. */
  onRequest(listener: (request: BuildRequest) => void): () => void {
    return this.listeners.add(listener);
  }
}
