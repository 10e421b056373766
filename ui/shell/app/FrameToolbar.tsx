/**
 * The main window's toolbar over the frame: it reads for itself whether the autopilot or any script runs,
 * so a change of the automation store or of the running scripts draws the toolbar again, not the frame.
 */
import { useSyncExternalStore } from 'react';
import type { MainFrame } from './mainFrame';
import { Toolbar, type ToolbarProps } from './Toolbar';

type FrameToolbarProps = Omit<ToolbarProps, 'autopilotOn' | 'onStopAutopilot' | 'onStopScripts'> & {
  readonly frame: MainFrame;
};

export function FrameToolbar({ frame, ...props }: FrameToolbarProps) {
  const autopilotOn = useSyncExternalStore(
    (onChange) => frame.onStoreChange(onChange),
    () => frame.autopilotOn,
  );
  const scriptsRunning = useSyncExternalStore(
    (onChange) => frame.lua.subscribe(onChange),
    () => frame.lua.count() > 0,
  );
  return (
    <Toolbar
      {...props}
      autopilotOn={autopilotOn}
      onStopAutopilot={() => frame.stopAutopilot()}
      onStopScripts={scriptsRunning ? () => frame.lua.stopAll() : undefined}
    />
  );
}
