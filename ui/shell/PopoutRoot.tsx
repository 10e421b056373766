import { isDesktop } from '../host';
import { clientName } from './clientIdentity';
import type { PopoutKind } from './popoutKind';
import { WindowFacts } from './WindowFacts';

/** The name of what a pop-out of this kind shows. */
export function popoutTitle(kind: Exclude<PopoutKind, 'operations'>): string {
  switch (kind) {
    case 'chat':
      return 'Chat';
    case 'frames':
      return 'Party and enemy frames';
    case 'guide':
      return 'Guide';
    case 'map':
      return 'World map';
    case 'room-map':
      return 'Room map';
    default: {
      const sessionId = kind.slice('pane:'.length);
      return sessionId === '' ? 'Character window' : `Character window ${sessionId}`;
    }
  }
}

/** What a pop-out shows until the pop-out views are built: which pop-out this window is. */
export function PopoutRoot({ kind }: { readonly kind: Exclude<PopoutKind, 'operations'> }) {
  return (
    <main className="window-intro">
      <h1>{popoutTitle(kind)}</h1>
      <p className="window-intro__note">A pop-out window of {clientName}.</p>
      {isDesktop && <WindowFacts />}
    </main>
  );
}
