/**
 * Web-view windows of the desktop app: the window this page runs in, and new windows that load a page of
 * the app (pop-outs). Loaded on demand, like the window operations it builds on.
 */
import { currentWindowLabel, invoke, listen, rejectionText } from './bridge';
import { HostWindow } from './window';

/** How a new window opens. Sizes are logical pixels; `url` is a page of the app ("index.html#chat"). */
export interface WebviewWindowOptions {
  readonly label: string;
  readonly url: string;
  readonly title: string;
  readonly width: number;
  readonly height: number;
  readonly minWidth: number;
  readonly minHeight: number;
  readonly resizable: boolean;
  readonly decorations: boolean;
  /** Take the keyboard focus when created. */
  readonly focus: boolean;
  /** Accept the focus later. */
  readonly focusable: boolean;
  readonly alwaysOnTop: boolean;
}

export type WindowCreation =
  | { readonly created: true; readonly window: HostWindow }
  | { readonly created: false; readonly error: string };

/** The web-view window this page runs in; null in a browser. */
export function currentWebviewWindow(): HostWindow | null {
  const label = currentWindowLabel();
  return label === undefined ? null : new HostWindow(label);
}

function labelOf(payload: unknown): unknown {
  return typeof payload === 'object' && payload !== null ? (payload as { label?: unknown }).label : undefined;
}

/**
 * Asks the host for a new window and waits until it exists or has failed. The host answers the request at
 * once and reports the outcome later as "window-created" or "window-error", so both are subscribed to
 * before asking, and the first one for this label decides.
 */
export async function createWebviewWindow(options: WebviewWindowOptions): Promise<WindowCreation> {
  const { label } = options;
  let settle: (creation: WindowCreation) => void = () => undefined;
  const outcome = new Promise<WindowCreation>((resolve) => {
    settle = resolve;
  });
  const subscriptions = await Promise.allSettled([
    listen('window-created', (payload) => {
      if (labelOf(payload) === label) settle({ created: true, window: new HostWindow(label) });
    }),
    listen('window-error', (payload) => {
      if (labelOf(payload) !== label) return;
      settle({ created: false, error: rejectionText((payload as { error?: unknown }).error) });
    }),
  ]);
  try {
    const refused = subscriptions.find((subscription) => subscription.status === 'rejected');
    if (refused) return { created: false, error: rejectionText(refused.reason) };
    await invoke('plugin:webview|create_webview_window', { options });
    return await outcome;
  } catch (reason) {
    return { created: false, error: rejectionText(reason) };
  } finally {
    for (const subscription of subscriptions) if (subscription.status === 'fulfilled') subscription.value();
  }
}
