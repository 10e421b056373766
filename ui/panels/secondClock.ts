/** The time to the whole second, for views that count down: they redraw once a second. */
import { useSyncExternalStore } from 'react';

const subscribeSeconds = (onChange: () => void) => {
  const timer = setInterval(onChange, 1000);
  return () => clearInterval(timer);
};
const wholeSecond = () => Math.floor(Date.now() / 1000) * 1000;

/** Now, in ms, rounded down to the second. */
export const useWholeSecond = (): number => useSyncExternalStore(subscribeSeconds, wholeSecond);
