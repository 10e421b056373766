/**
 * The main window's toolbar over the frame. It reads for itself what it draws: the windows' count and the
 * game for new ones, the characters' names and tool access, whether the autopilot or any script runs, the
 * open pop-outs and whether the guide shows; so a change elsewhere does not draw it again.
 */
import { memo, useMemo } from 'react';
import { useStore } from '../../components/useStore';
import { autoInspectOn } from '../../foundation/prefs';
import { isDesktop } from '../../host';
import { popoutUrl } from '../windowIdentity';
import { useNames, usePopoutControls, useSessions, type MainWindowPart } from './frameReads';
import { Toolbar, type ToolbarProps } from './Toolbar';
import { useToolbarFacts } from './useToolbarFacts';

export type FrameToolbarProps = Pick<
  ToolbarProps,
  'onShowFrames' | 'onShowChat' | 'toolsOpen' | 'onToolsOpen'
> &
  Pick<MainWindowPart, 'frame' | 'tools' | 'prefs' | 'setPrefs'>;

export const FrameToolbar = memo(function FrameToolbar({
  frame,
  tools,
  prefs,
  setPrefs,
  ...props
}: FrameToolbarProps) {
  const windowCount = useStore(frame.windows, (windows) => windows.state.windows.length);
  const target = useStore(frame.windows, (windows) => windows.state.target);
  const facts = useToolbarFacts(useSessions(frame));
  const names = useNames(frame);
  const popouts = usePopoutControls(frame);
  const guideShown = useStore(tools, (source) => source.state.guide);
  const autopilotOn = useStore(frame.profiles, (profiles) => profiles.autopilotOn);
  const scriptsRunning = useStore(frame.lua, (lua) => lua.count() > 0);
  // On the desktop "Server deployment" opens the console's own window; a browser follows its link instead.
  const openers = useMemo(
    () => (isDesktop ? { ...tools.openers, deployment: () => frame.openDeployment() } : tools.openers),
    [frame, tools],
  );
  return (
    <Toolbar
      {...props}
      desktop={isDesktop}
      windowCount={windowCount}
      target={target}
      onTarget={(next) => frame.windows.setTarget(next)}
      onConnect={() => frame.login.openChooser(null)}
      buildMode={prefs.buildMode}
      onBuildMode={(buildMode) => setPrefs({ ...prefs, buildMode })}
      autoInspect={autoInspectOn(prefs)}
      onAutoInspect={(autoInspect) => setPrefs({ ...prefs, autoInspect })}
      tools={openers}
      access={facts.access}
      guideOpen={guideShown || popouts.open.has('guide')}
      deploymentUrl={popoutUrl('operations')}
      popouts={popouts}
      names={names}
      autopilotOn={autopilotOn}
      onStopAutopilot={() => frame.stopAutopilot()}
      onStopScripts={scriptsRunning ? () => frame.lua.stopAll() : undefined}
    />
  );
});
