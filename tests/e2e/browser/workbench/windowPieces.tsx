// The workbench pieces of the Build window: the real window over a small scripted game, opened on a room
// over telnet and on a mobile on the engine interface.
import { useState, type ComponentType } from 'react';
import type { PrototypeKind } from '../../../../ui/build/model/prototypeRecord';
import { BuildWindow } from '../../../../ui/build/window/BuildWindow';
import { buildWindowGame } from '../../../../ui/testing/buildWindowGame';

const ignore = () => undefined;

/** The window sent to a prototype, over a game that answers from its own records. */
function windowOn(transport: 'telnet' | 'direct', kind: PrototypeKind, vnum: number): ComponentType {
  return function BuildWindowPiece() {
    const [session] = useState(() => buildWindowGame({ transport }).session);
    return (
      <BuildWindow
        sessions={[session]}
        names={new Map([[session.id, 'Vorhal']])}
        target={{ who: session.id, kind, vnum }}
        activation={0}
        onNavigationGuard={ignore}
        onClose={ignore}
      />
    );
  };
}

export const windowPieces: Record<string, ComponentType> = {
  'Build window: a room over telnet': windowOn('telnet', 'room', 3001),
  'Build window: a mobile on the engine interface': windowOn('direct', 'mob', 3201),
};
