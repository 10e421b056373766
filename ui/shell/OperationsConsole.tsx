/**
 * The "operations" window: the deployment console, talking to the main window over the operations channel.
 * It keeps its window geometry like the pop-outs; its end of the channel lives as long as the page, and
 * closing the window closes it, which fails whatever it still waits for.
 */
import { useEffect } from 'react';
import { DeploymentConsole } from '../build/staff/DeploymentConsole';
import {
  operationsChannelName,
  OperationsBridgeClient,
  type OperationsChannel,
} from '../build/staff/operationsBridge';
import { isDesktop } from '../host';
import { openWindowChannel } from './hub/windowChannel';
import { closeCurrentWindow } from './popouts/openPopout';
import { trackPopoutGeometry } from './popouts/popoutGeometry';
import { windowChannelName } from './windowIdentity';

/** Without a channel nothing answers: every request waits out its time limit and says so. */
const silentChannel: OperationsChannel = {
  post: () => undefined,
  listen: () => () => undefined,
  close: () => undefined,
};

let pageBridge: OperationsBridgeClient | undefined;

/** The page's one end of the operations channel, closed when the page goes. */
function consoleBridge(): OperationsBridgeClient {
  if (pageBridge) return pageBridge;
  const channel = openWindowChannel(operationsChannelName(windowChannelName(isDesktop)));
  const bridge = new OperationsBridgeClient(channel ?? silentChannel);
  window.addEventListener('pagehide', () => bridge.close(), { once: true });
  pageBridge = bridge;
  return bridge;
}

export function OperationsConsole() {
  useEffect(() => {
    let stop: (() => void) | undefined;
    let ended = false;
    void trackPopoutGeometry('operations')
      .then((stopTracking) => (ended ? stopTracking() : (stop = stopTracking)))
      .catch(() => undefined);
    return () => {
      ended = true;
      stop?.();
    };
  }, []);
  return <DeploymentConsole bridge={consoleBridge()} onCloseWindow={() => void closeCurrentWindow()} />;
}
