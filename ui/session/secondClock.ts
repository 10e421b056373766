/** The time to the whole second, for views that count down: they redraw once a second. */
import { useCallback, useSyncExternalStore } from 'react';

const wholeSecond = () => Math.floor(Date.now() / 1000) * 1000;

/**
 * Now, in ms, rounded down to the second. The view redraws every second while `counting`; with nothing
 * to count down it keeps no timer, and reads the time only when it draws for another reason.
 */
export function useWholeSecond(counting = true): number {
  const subscribe = useCallback(
    (onChange: () => void) => {
      if (!counting) return () => undefined;
      const timer = setInterval(onChange, 1000);
      return () => clearInterval(timer);
    },
    [counting],
  );
  return useSyncExternalStore(subscribe, wholeSecond);
}
