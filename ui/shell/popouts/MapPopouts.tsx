/**
 * The map views as pop-out pages: the room map (a mini map of the viewed character) and the Map window,
 * whose walks and route saves go to the main window, which alone talks to the game.
 */
import { useMemo } from 'react';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import { useMirroredSessions, viewedMirror } from './popoutMirror';
import { routeRooms } from '../../map/routes';
import { isDesktop } from '../../host';
import { useKeepGameFocused } from '../../map/views/mapSettings';
import { roomOf } from '../../map/views/mapSessions';
import { MapWindow } from '../../map/views/MapWindow';
import { MiniMap } from '../../map/views/MiniMap';

export function RoomMapPopout({ mirror }: { readonly mirror: MainWindowMirror }) {
  const sessions = useMirroredSessions(mirror);
  return <MiniMap sessions={sessions} viewId={viewedMirror(mirror)?.id ?? null} />;
}

export function MapPopout({
  mirror,
  onClose,
}: {
  readonly mirror: MainWindowMirror;
  readonly onClose: () => void;
}) {
  const sessions = useMirroredSessions(mirror);
  const [keepGameFocused, setKeepGameFocused] = useKeepGameFocused();
  const names = useMemo(() => new Map<string, string>(), []);
  return (
    <MapWindow
      sessions={sessions}
      walkerId={viewedMirror(mirror)?.id ?? null}
      names={names}
      popout
      onClose={onClose}
      onWalk={(session, _name, world, route) => {
        // The main window plans the walk again in its own world, between the same two rooms.
        const from = roomOf(session.data);
        if (from === null) return;
        const to = routeRooms(world, from, route).at(-1);
        if (to === undefined) return;
        mirror.tell({ t: 'map-walk', id: session.id, from, to });
      }}
      onSaveAlias={(id, name, commands) => mirror.saveRouteAlias(id, name, commands)}
      {...(isDesktop && { keepGameFocused, onKeepGameFocused: setKeepGameFocused })}
    />
  );
}
