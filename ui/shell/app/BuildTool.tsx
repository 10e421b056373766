/**
 * The Build window over the main frame: the windows whose character builds, where it starts for the request
 * it was opened for, the raise counter, and the window's guard handed to the open tools, so that the next
 * request waits until unsaved work is confirmed away.
 */
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { BuildWindow } from '../../build/window/BuildWindow';
import type { NavigationGuard } from '../../build/window/buildWindowProps';
import { sameItems, useStore } from '../../components/useStore';
import { useSessionsValue } from '../../character/viewHooks';
import type { GameSession } from '../../session/gameSession';
import { builderIds, buildWindowStart } from './buildRequests';
import type { MainFrame } from './mainFrame';
import type { BuildWindowRequest, OpenTools } from './openTools';

/** The sessions whose character builds, kept up to date as their characters log in and out. */
function useBuilderSessions(sessions: readonly GameSession[]): readonly GameSession[] {
  const building = useRef<ReadonlySet<string>>(new Set());
  const ids = useSessionsValue(sessions, (all) => builderIds(all, building.current), sameItems);
  useEffect(() => {
    building.current = new Set(ids);
  }, [ids]);
  return useMemo(() => sessions.filter((session) => ids.includes(session.id)), [sessions, ids]);
}

export interface BuildToolProps {
  readonly frame: MainFrame;
  readonly tools: OpenTools;
  readonly open: BuildWindowRequest;
  readonly sessions: readonly GameSession[];
  readonly names: ReadonlyMap<string, string>;
}

export const BuildTool = memo(function BuildTool({ frame, tools, open, sessions, names }: BuildToolProps) {
  const builders = useBuilderSessions(sessions);
  const focusId = useStore(frame.windows, (windows) => windows.state.focusId);
  // Where the window starts is read once, when a request makes it: later focus changes do not move it.
  const [start] = useState(() =>
    buildWindowStart(
      open.request,
      builders.map((session) => session.id),
      focusId,
    ),
  );
  const onNavigationGuard = useCallback(
    (guard: NavigationGuard | null) => tools.setBuildGuard(guard),
    [tools],
  );
  const onClose = useCallback(() => tools.closeBuild(), [tools]);
  return (
    <BuildWindow
      sessions={builders}
      names={names}
      {...start}
      activation={open.activation}
      onNavigationGuard={onNavigationGuard}
      onClose={onClose}
    />
  );
});
