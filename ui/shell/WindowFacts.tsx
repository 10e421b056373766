import { useEffect, useState } from 'react';
import {
  loadPixelUnits,
  loadWebviewWindows,
  loadWindows,
  rejectionText,
  type LogicalSize,
  type Unlisten,
} from '../host';

type Facts =
  | {
      readonly state: 'known';
      readonly label: string;
      readonly size: LogicalSize;
      readonly open: readonly string[];
    }
  | { readonly state: 'failed'; readonly error: string };

/**
 * Desktop only: this window's label and content size in logical pixels, kept current as it is resized,
 * and the windows the app had open when the page started. Shows that the window operations reach the host.
 */
export function WindowFacts() {
  const [facts, setFacts] = useState<Facts | null>(null);
  useEffect(() => {
    let active = true;
    let stopResizes: Unlisten | undefined;
    (async () => {
      const [{ currentWebviewWindow }, { allWindows }, { toLogicalSize }] = await Promise.all([
        loadWebviewWindows(),
        loadWindows(),
        loadPixelUnits(),
      ]);
      const current = currentWebviewWindow();
      if (!current) return;
      const [size, open] = await Promise.all([current.innerSize(), allWindows()]);
      if (!active) return;
      setFacts({
        state: 'known',
        label: current.label,
        size: toLogicalSize(size, window.devicePixelRatio),
        open: open.map((each) => each.label),
      });
      const stop = await current.onResized((resized) => {
        const logical = toLogicalSize(resized, window.devicePixelRatio);
        setFacts((known) => (known?.state === 'known' ? { ...known, size: logical } : known));
      });
      if (active) stopResizes = stop;
      else stop();
    })().catch((reason: unknown) => {
      if (active) setFacts({ state: 'failed', error: rejectionText(reason) });
    });
    return () => {
      active = false;
      stopResizes?.();
    };
  }, []);

  if (facts === null) return null;
  if (facts.state === 'failed') {
    return <p className="window-intro__facts">The window details could not be read: {facts.error}</p>;
  }
  return (
    <p className="window-intro__facts">
      This window: {facts.label}, {Math.round(facts.size.width)} × {Math.round(facts.size.height)} pixels.
      Open windows: {facts.open.join(', ')}.
    </p>
  );
}
