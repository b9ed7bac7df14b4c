{-# LANGUAGE LambdaCase #-}
{-# LANGUAGE ScopedTypeVariables #-}
{-# OPTIONS_GHC -Wall #-}
-- | Bank ledger: a sample for the Haskell words file.
{- Block comments {- nest -} in Haskell,
   so this line is still part of the comment. -}
module Ledger
  ( Account (..)
  , Transaction (..)
  , applyAll
  , (|>)
  , (-->)
  ) where

import qualified Data.Map.Strict as Map
import Data.List (foldl', sortOn)
import Data.Maybe (fromMaybe)
import Control.Monad (forM_, when, unless)
import Prelude hiding (lookup)

#if defined(DEBUG)
import Debug.Trace (trace)
#endif

-- | An account holds a balance in cents.
data Account = Account
  { accountId :: !Int
  , owner     :: String
  , balance   :: Integer
  } deriving (Show, Eq)

newtype Cents = Cents Integer
  deriving (Show, Eq, Ord)

data Transaction
  = Deposit Int Integer
  | Withdraw Int Integer
  | Transfer { from :: Int, to :: Int, amount :: Integer }
  deriving stock (Show)

type Ledger = Map.Map Int Account

class Describe a where
  describe :: a -> String
  describe _ = "<nothing>"

instance Describe Account where
  describe acct = owner acct ++ ": " ++ show (balance acct)

infixl 1 |>
(|>) :: a -> (a -> b) -> b
x |> f = f x

-- An operator made of dashes and a symbol is not a comment:
infixr 5 -->
(-->) :: Bool -> Bool -> Bool
a --> b = not a || b

-- The next line uses |-- as an operator too.
(|--) :: Int -> Int -> Int
a |-- b = a - b

--- Three dashes still start a comment.
--------------------------------------------------------------------------------

applyOne :: Ledger -> Transaction -> Either String Ledger
applyOne ledger = \case
  Deposit acct n
    | n <= 0 -> Left "deposit must be positive"
    | otherwise -> Right (Map.adjust (credit n) acct ledger)
  Withdraw acct n -> do
    a <- maybe (Left ("no account " ++ show acct)) Right (Map.lookup acct ledger)
    when (balance a < n) $ Left "insufficient funds"
    pure (Map.insert acct a { balance = balance a - n } ledger)
  Transfer { from = f, to = t, amount = n } ->
    applyOne ledger (Withdraw f n) >>= \l -> applyOne l (Deposit t n)
  where
    credit n a = a { balance = balance a + n }

applyAll :: Ledger -> [Transaction] -> (Ledger, [String])
applyAll start = foldl' step (start, [])
  where
    step (l, errs) tx = case applyOne l tx of
      Left err -> (l, errs ++ [err])
      Right l' -> (l', errs)

report :: Ledger -> String
report ledger =
  let accounts = sortOn accountId (Map.elems ledger)
      total = sum (map balance accounts)
      header = "Ledger report: \"totals\" in cents\n\tpath C:\\ledger -- not a comment"
  in if null accounts
       then "empty {- not a comment -}"
       else header ++ unlines (map describe accounts) ++ show total

chars :: [Char]
chars = ['a', '\n', '\'', '"', '\\', '\x41', '-']

primes' :: [Int]
primes' = sieve [2 ..]
  where sieve (p : xs) = p : sieve [x | x <- xs, x `mod` p /= 0]
        sieve [] = []

numbers :: (Int, Double, Double, Int, Int)
numbers = (1_000_000, 3.14, 2.5e-3, 0xFF, 0o17)

main :: IO ()
main = do
  let ledger = Map.fromList [(1, Account 1 "ada" 500), (2, Account 2 "bob" 20)]
      txs = [Deposit 1 100, Withdraw 2 50, Transfer 1 2 250]
      (final, errors) = applyAll ledger txs
  forM_ errors $ \e -> putStrLn ("error: " ++ e)
  unless (null errors) $ putStrLn "some transactions failed"
  putStrLn (report final)
  print (fromMaybe 0 (balance <$> Map.lookup 2 final), take 5 primes', numbers)
  print (chars, True --> False, 3 |-- 1, [] :: [Int])
  mapM_ print $ case Map.lookup 9 final of
    Nothing -> ["none"]
    Just _  -> ["some"]
  let broken = "an unterminated string runs to the end of its line
  pure ()
