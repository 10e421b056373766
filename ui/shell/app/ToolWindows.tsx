/**
 * The tool windows over the stage while they are open: the guide panel, the Map window, Profiles, the
 * Library, Account, Build, the test companions and the player editor. They follow the open tools, the windows and the pop-outs for themselves.
 */
import { memo } from 'react';
import { useStore } from '../../components/useStore';
import { isDesktop } from '../../host';
import { useKeepGameFocused } from '../../map/views/mapSettings';
import { lazyPart } from '../lazyPart';
import { buildWindowKey } from './buildRequests';
import { useNames, usePopoutControls, useSessions, useWindowList, type MainWindowPart } from './frameReads';
import { startWalk } from './walks';

// None of these is on the first screen: each comes in with the first opening of its window.
const GuidePanel = lazyPart('guide', () => import('../../guide/GuidePanel').then((m) => m.GuidePanel));
const MapWindow = lazyPart('map', () => import('../../map/views/MapWindow').then((m) => m.MapWindow));
const LibraryWindow = lazyPart('library', () =>
  import('../../map/library/LibraryWindow').then((m) => m.LibraryWindow),
);
const ProfilesTool = lazyPart('profiles', () => import('./ProfilesTool').then((m) => m.ProfilesTool));
const AccountWindow = lazyPart('account window', () =>
  import('../../panels/account/AccountWindow').then((m) => m.AccountWindow),
);
const ForgedLootHistory = lazyPart('Forged loot history', () =>
  import('../../build/forge/ForgedLootHistory').then((m) => m.ForgedLootHistory),
);
const ReviewDesk = lazyPart('review desk', () =>
  import('../../build/review/ReviewDesk').then((m) => m.ReviewDesk),
);
const BuildTool = lazyPart('Build window', () => import('./BuildTool').then((m) => m.BuildTool));
const TestCompanionsWindow = lazyPart('test companions', () =>
  import('../../build/staff/TestCompanionsWindow').then((m) => m.TestCompanionsWindow),
);
const PlayerEditor = lazyPart('player editor', () =>
  import('../../build/staff/PlayerEditor').then((m) => m.PlayerEditor),
);

export type ToolWindowsProps = Pick<MainWindowPart, 'frame' | 'tools' | 'layout' | 'setLayout'>;

export const ToolWindows = memo(function ToolWindows({ frame, tools, layout, setLayout }: ToolWindowsProps) {
  const open = useStore(tools, (source) => source.state);
  const { focusId, masterId } = useWindowList(frame);
  const sessions = useSessions(frame);
  const names = useNames(frame);
  const popouts = usePopoutControls(frame);
  const [keepGameFocused, setKeepGameFocused] = useKeepGameFocused();
  const viewedId = focusId ?? masterId;
  const playerSession = open.player && sessions.find((session) => session.id === open.player?.who);
  return (
    <>
      {open.guide && !popouts.open.has('guide') && (
        <GuidePanel
          sessions={sessions}
          names={names}
          startId={viewedId}
          onClose={() => tools.hide('guide')}
          {...(popouts.openWindow && {
            onPopout: () => {
              popouts.openWindow?.('guide', 'Guide', 'guide');
              tools.hide('guide');
            },
          })}
          onMap={(zone, walkerId) => tools.openMap(zone, walkerId)}
          onLibrary={() => tools.show('library')}
          onProfiles={() => tools.show('profiles')}
          onSettings={() => tools.openSettings('general')}
        />
      )}
      {open.map && (
        <MapWindow
          key={open.map.serial}
          sessions={sessions}
          walkerId={open.map.walkerId ?? viewedId}
          names={names}
          {...(open.map.zone !== undefined && { initialZoneVnum: open.map.zone })}
          onClose={() => {
            tools.closeMap();
            if (!layout.miniMap) setLayout({ miniMap: true });
          }}
          onWalk={(session, name, world, route) =>
            startWalk(session, name, world, route, (text) => frame.banner(text))
          }
          onSaveAlias={(id, word, commands) => frame.saveMapRoute(id, word, commands)}
          {...(popouts.openWindow && {
            onPopout: () => {
              popouts.openWindow?.('map', 'Map', 'map');
              tools.closeMap();
            },
          })}
          {...(isDesktop && { keepGameFocused, onKeepGameFocused: setKeepGameFocused })}
        />
      )}
      {open.profiles && <ProfilesTool frame={frame} names={names} onClose={() => tools.hide('profiles')} />}
      {open.library && <LibraryWindow onClose={() => tools.hide('library')} />}
      {open.account && (
        <AccountWindow
          sessions={sessions}
          names={names}
          {...(focusId ? { startId: focusId } : {})}
          gold={frame.gold}
          onClose={() => tools.hide('account')}
        />
      )}
      {open.lootHistory && (
        <ForgedLootHistory sessions={sessions} names={names} onClose={() => tools.hide('lootHistory')} />
      )}
      {open.reviewDesk && (
        <ReviewDesk
          sessions={sessions}
          names={names}
          onClose={() => tools.hide('reviewDesk')}
          onEdit={(who, kind, vnum) =>
            tools.openBuild(
              kind === 'script' ? { view: { who, script: vnum } } : { target: { who, kind, vnum } },
            )
          }
        />
      )}
      {open.build && (
        <BuildTool
          key={open.build.key}
          frame={frame}
          tools={tools}
          open={open.build}
          sessions={sessions}
          names={names}
        />
      )}
      {open.companions && (
        <TestCompanionsWindow
          sessions={sessions}
          {...(viewedId ? { startId: viewedId } : {})}
          onClose={() => tools.hide('companions')}
        />
      )}
      {open.player && playerSession && (
        <PlayerEditor
          key={buildWindowKey({ player: open.player })}
          session={playerSession}
          name={open.player.name}
          onClose={() => tools.closePlayer()}
        />
      )}
    </>
  );
});
